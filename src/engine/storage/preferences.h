// Small values that outlive the process. The file of a folder is read on a worker thread, begun
// at the start (`StartReading`) or else at the first use, which waits half a second at most for
// it: where it has not been read by then (a stalled disk, no worker free), this run goes on
// without the preferences, keeps what it sets in memory only and leaves the file as it is. Each
// change is written on a worker thread, in order, the last one winning, so that no frame waits
// for a write; where no thread can be had, the writes wait for one, and the next change or wait
// asks again. A write that fails is logged, and the value holds for this run. Teardown waits
// half a second at most for the writes.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Engine::Preferences {

// The file's name in the writable folder.
inline constexpr std::string_view kFile = "preferences.json";

// Begins the reading of the current writable folder's file, for its first use.
void StartReading();

// A key holds a number or a text. Read as the other kind, it gives the fallback.
int GetInt(std::string_view key, int fallback = 0);
std::string GetText(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetText(std::string_view key, std::string_view value);

bool Has(std::string_view key);
void Delete(std::string_view key);

// Waits, `most` at most, for the writes queued so far; true once they have ended. For a caller
// that reads the folder anew, as tests do.
bool WaitForWrites(std::chrono::milliseconds most);

}  // namespace Engine::Preferences

// Small values that outlive the process. The file is read at the first use in a folder; each
// change is written to it on a worker thread, in order, the last one winning, so that no frame
// waits for a write. A write that fails is logged, and the value holds for this run. Teardown
// waits half a second at most for the writes.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Engine::Preferences {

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

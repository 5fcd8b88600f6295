// Small values that outlive the process. Each change is written to the writable folder at once.
#pragma once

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

}  // namespace Engine::Preferences

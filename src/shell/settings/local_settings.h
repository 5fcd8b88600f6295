// The settings that never leave this device and that no server replaces. A new one is a line here,
// a line in content/settings/LocalSettings.json and a row in docs/settings.md.
#pragma once

#include <string>
#include <string_view>

#include "core/text/document.h"

namespace KwFramework {

class LocalSettings {
  // First, because the settings below are initialised from it.
  Document file;

 public:
  // A setting that the file lacks is empty, 0 or false.
  static const LocalSettings& Get();
  // Throws FormatError, and changes nothing, when the text is no JSON object of settings.
  static void Load(std::string_view json);

  explicit LocalSettings(Document file = Document()) : file(std::move(file)) {}

  std::string DefaultFileServerUrl = Read("DefaultFileServerUrl");
  bool IsLog = Read<bool>("IsLog");

 private:
  template <class T = std::string>
  T Read(std::string_view name) const {
    T value{};
    if (const Document* member = file.Find(name)) {
      member->ReadInto(value);
    }
    return value;
  }
};

}  // namespace KwFramework

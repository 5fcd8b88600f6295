/*
 * Holds one LocalSettings for the program; Load builds the replacement completely before assigning
 * it, so text that throws leaves the old settings standing.
 */
#include "shell/settings/local_settings.h"

#include "core/text/json_helper.h"
#include "engine/kit/global.h"

namespace KwFramework {

const LocalSettings& LocalSettings::Get() {
  return Global<LocalSettings>();
}

void LocalSettings::Load(std::string_view json) {
  Document document = ParseJson(json);
  document.Expect(Document::Kind::Object);
  Global<LocalSettings>() = LocalSettings(std::move(document));
}

}  // namespace KwFramework

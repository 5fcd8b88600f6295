// The kind of device that the game runs on, and what its system does for any program.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

enum class RuntimePlatform { Android, Desktop, IPhone, Other };

// Desktop until something says otherwise.
RuntimePlatform CurrentPlatform();
void SetCurrentPlatform(RuntimePlatform platform);

// Without a window these two reach no other program, and are only remembered.
void CopyToClipboard(std::string_view text);
// By the host or in the system's browser. Throws for an address that is neither http nor https.
void OpenAddress(std::string_view address);

const std::string& LastCopiedText();
const std::string& LastOpenedAddress();

}  // namespace Engine

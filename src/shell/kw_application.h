// The platform's folder name, which every resource path and file-server address contains.
#pragma once

#include <string_view>

#include "engine/host/platform.h"

namespace KwFramework {

using Engine::RuntimePlatform;

namespace KwApplication {

inline constexpr RuntimePlatform kPlatform = RuntimePlatform::Desktop;

constexpr std::string_view GetPlatformPath(RuntimePlatform platform = kPlatform) {
  switch (platform) {
    case RuntimePlatform::Android:
    case RuntimePlatform::Desktop:
      return "Android";
    case RuntimePlatform::IPhone:
      return "iOS";
    default:
      return "";
  }
}

}  // namespace KwApplication
}  // namespace KwFramework

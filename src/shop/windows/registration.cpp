#include "shop/windows/registration.h"

#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterShopWindows([[maybe_unused]] TypeTable& types) {
  using enum WinEnum;
}

}  // namespace Tavrel

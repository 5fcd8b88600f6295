#include "activities/windows/registration.h"

#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterActivitiesWindows([[maybe_unused]] TypeTable& types) {
  using enum WinEnum;
}

}  // namespace Tavrel

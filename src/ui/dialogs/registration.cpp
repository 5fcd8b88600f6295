/*
 * Registers the demo windows, the popout and the flying tips, pairing each window class with its
 * WinEnum value and the path of its template.
 */
#include "ui/dialogs/registration.h"

#include "ui/dialogs/demo_windows.h"
#include "ui/dialogs/window_flying.h"
#include "ui/dialogs/window_popout.h"
#include "ui/window/ui_manager.h"

namespace Tavrel::UI {

void RegisterDialogs(TypeTable& types) {
  using enum WinEnum;
  RegisterDemoWindows(types);
  RegisterWindow<Window_Popout>(types, Win_Popout, "Windows/Quelm/Popout/Window_Popout");
  RegisterWindow<Window_Flying>(types, Win_Flying, "Windows/Quelm/Flying/Window_Flying");
}

}  // namespace Tavrel::UI

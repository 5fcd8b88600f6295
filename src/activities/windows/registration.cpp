#include "activities/windows/registration.h"

#include "activities/windows/window_jian_ding.h"
#include "activities/windows/window_novice.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterActivitiesWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<Window_JianDing>(types, Win_JianDing, "Windows/Quelm/JianDing/Window_JianDing");
  RegisterWindow<Window_Novice>(types, Win_Novice, "Windows/Quelm/Novice/Window_Novice");
}

}  // namespace Tavrel

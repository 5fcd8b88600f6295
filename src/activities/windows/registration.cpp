/*
 * Ties each window of the activities group to the number it is opened by and to the path of its
 * layout. Everything goes into the type table handed in by the caller, and no window is opened
 * here. A new window needs its header above and one entry below.
 */
#include "activities/windows/registration.h"

#include "activities/windows/blind_box/window_blind_box.h"
#include "activities/windows/draw_game/window_rich_game.h"
#include "activities/windows/mines/window_kuang.h"
#include "activities/windows/national_day/window_national_day.h"
#include "activities/windows/new_user_activity/window_new_user_activity.h"
#include "activities/windows/space_war/window_space_war.h"
#include "activities/windows/treasure_loot/window_treasure_loot.h"
#include "activities/windows/window_jian_ding.h"
#include "activities/windows/window_novice.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

// Each entry joins three things that must agree: the class, its WinEnum value and the resource
// path. The compiler checks the first two names but not the path, which is plain text and has to
// follow the resource if that is moved or renamed.
void RegisterActivitiesWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<UI::Window_SpaceWar>(types, Win_SpaceWar,
                                      "Windows/Quelm/SpaceWar/Window_SpaceWar");
  RegisterWindow<UI::Window_RichGame>(types, Win_RichGame,
                                      "Windows/Quelm/RichGame/Window_RichGame");
  RegisterWindow<UI::Window_NationalDay>(types, Win_NationalDay,
                                         "Windows/Quelm/NationalDay/Window_NationalDay");
  RegisterWindow<UI::Window_Kuang>(types, Win_Kuang, "Windows/Quelm/Kuang/Window_Kuang");
  RegisterWindow<Window_JianDing>(types, Win_JianDing, "Windows/Quelm/JianDing/Window_JianDing");
  RegisterWindow<Window_Novice>(types, Win_Novice, "Windows/Quelm/Novice/Window_Novice");
  RegisterWindow<Window_BlindBox>(types, Win_BlindBox, "Windows/Quelm/BlindBox/Window_BlindBox");
  RegisterWindow<UI::Window_TreasureLoot>(types, Win_TreasureLoot,
                                          "Windows/Quelm/TreasureLoot/Window_TreasureLoot");
  RegisterWindow<Window_NewUserActivity>(types, Win_NewUserActivity,
                                         "Windows/Quelm/NewUserActivity/Window_NewUserActivity");
}

}  // namespace Tavrel

/*
 * Ties each battle window's class to its WinEnum value and to the path of its layout, so that
 * other code can open a window by the value alone.
 */
#include "battle/windows/registration.h"

#include "battle/windows/banners.h"
#include "battle/windows/heroes/window_battery.h"
#include "battle/windows/heroes/window_cannon_multiple.h"
#include "battle/windows/heroes/window_hero_infos.h"
#include "battle/windows/heroes/window_main.h"
#include "battle/windows/heroes/window_map.h"
#include "battle/windows/heroes/window_pocket.h"
#include "battle/windows/window_game.h"
#include "battle/windows/window_ju_bao_pen.h"
#include "battle/windows/window_pao_bei_level_up.h"
#include "battle/windows/window_treasure.h"
#include "battle/windows/window_yao_qian_shu.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterBattleWindows(TypeTable& types) {
  using enum WinEnum;
  // Each path is made of the common folder, the value's name without its prefix, and the class's
  // name. The compiler checks the class and the value but not the text of the path, so a renamed
  // layout has to be followed here by hand.
  RegisterWindow<Window_Game>(types, Win_Game, "Windows/Quelm/Game/Window_Game");
  RegisterWindow<Window_PaoBeiLevelUp>(types, Win_PaoBeiLevelUp,
                                       "Windows/Quelm/PaoBeiLevelUp/Window_PaoBeiLevelUp");
  RegisterWindow<UI::Window_PlaneIn>(types, Win_PlaneIn, "Windows/Quelm/PlaneIn/Window_PlaneIn");
  RegisterWindow<UI::Window_SpecialGet>(types, Win_SpecialGet,
                                        "Windows/Quelm/SpecialGet/Window_SpecialGet");
  RegisterWindow<UI::Window_Treasure>(types, Win_Treasure,
                                      "Windows/Quelm/Treasure/Window_Treasure");
  RegisterWindow<UI::Window_JuBaoPen>(types, Win_JuBaoPen,
                                      "Windows/Quelm/JuBaoPen/Window_JuBaoPen");
  RegisterWindow<UI::Window_YaoQianShu>(types, Win_YaoQianShu,
                                        "Windows/Quelm/YaoQianShu/Window_YaoQianShu");

  // The monster-hero mode.
  RegisterWindow<Window_Main>(types, Win_Main, "Windows/Quelm/Main/Window_Main");
  RegisterWindow<Window_Map>(types, Win_Map, "Windows/Quelm/Map/Window_Map");
  // Window_Main's menu opens this window, the pocket and the cannon multiples by their values,
  // through HeroMenu::ChangeWindow.
  RegisterWindow<UI::Window_Battery>(types, Win_Battery, "Windows/Quelm/Battery/Window_Battery");
  RegisterWindow<Window_Pocket>(types, Win_Pocket, "Windows/Quelm/Pocket/Window_Pocket");
  RegisterWindow<UI::Window_CannonMultiple>(types, Win_CannonMultiple,
                                            "Windows/Quelm/CannonMultiple/Window_CannonMultiple");
  // This window is empty until it gets a hero, which it takes through the ShowHeroInfos action
  // that it handles itself.
  RegisterWindow<Window_HeroInfos>(types, Win_HeroInfos,
                                   "Windows/Quelm/HeroInfos/Window_HeroInfos");
}

}  // namespace Tavrel

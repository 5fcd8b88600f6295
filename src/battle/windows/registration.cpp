#include "battle/windows/registration.h"

#include "battle/windows/banners.h"
#include "battle/windows/window_game.h"
#include "battle/windows/window_ju_bao_pen.h"
#include "battle/windows/window_pao_bei_level_up.h"
#include "battle/windows/window_treasure.h"
#include "battle/windows/window_yao_qian_shu.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterBattleWindows(TypeTable& types) {
  using enum WinEnum;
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
}

}  // namespace Tavrel

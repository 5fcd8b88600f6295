#include "account/windows/registration.h"

#include "account/windows/window_bag.h"
#include "account/windows/window_email.h"
#include "account/windows/window_first_item_get.h"
#include "account/windows/window_get.h"
#include "account/windows/window_help.h"
#include "account/windows/window_item_info.h"
#include "account/windows/window_login.h"
#include "account/windows/window_more_game.h"
#include "account/windows/window_notice.h"
#include "account/windows/window_pay.h"
#include "account/windows/window_rank.h"
#include "account/windows/window_real_name.h"
#include "account/windows/window_relief_gold.h"
#include "account/windows/window_setting.h"
#include "account/windows/window_shop.h"
#include "account/windows/window_skin.h"
#include "account/windows/window_task.h"
#include "account/windows/window_vip.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterAccountWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<Window_Vip>(types, Win_Vip, "Windows/Quelm/Vip/Window_Vip");
  RegisterWindow<Window_ReliefGold>(types, Win_Relief,
                                    "Windows/Quelm/ReliefGold/Window_ReliefGold");
  RegisterWindow<UI::Window_Email>(types, Win_Email, "Windows/Quelm/Email/Window_Email");
  RegisterWindow<Window_Rank>(types, Win_Rank, "Windows/Quelm/Rank/Window_Rank");
  RegisterWindow<Window_Task>(types, Win_Task, "Windows/Quelm/Task/Window_Task");
  RegisterWindow<Window_Setting>(types, Win_Setting, "Windows/Quelm/Setting/Window_Setting");
  RegisterWindow<Window_Skin>(types, Win_Skin, "Windows/Quelm/Skin/Window_Skin");
  RegisterWindow<Window_Help>(types, Win_Help, "Windows/Quelm/Help/Window_Help");
  RegisterWindow<Window_Pay>(types, Win_Pay, "Windows/Quelm/Pay/Window_Pay");
  RegisterWindow<Window_Shop>(types, Win_Shop, "Windows/Quelm/Shop/Window_Shop");
  RegisterWindow<Window_Login>(types, Win_Login, "Windows/Quelm/Login/Window_Login");
  RegisterWindow<Window_Get>(types, Win_Get, "Windows/Quelm/Get/Window_Get");
  RegisterWindow<UI::Window_RealName>(types, Win_RealName,
                                      "Windows/Quelm/RealName/Window_RealName");
  RegisterWindow<Window_Notice>(types, Win_Notice, "Windows/Quelm/Notice/Window_Notice");
  RegisterWindow<Window_MoreGame>(types, Win_MoreGame, "Windows/Quelm/MoreGame/Window_MoreGame");
  RegisterWindow<UI::Window_FirstItemGet>(types, Win_FirstItemGet,
                                          "Windows/Quelm/FirstItemGet/Window_FirstItemGet");
  RegisterWindow<Window_Bag>(types, Win_Bag, "Windows/Quelm/Bag/Window_Bag");
  RegisterWindow<UI::Window_ItemInfo>(types, Win_ItemInfo,
                                      "Windows/Quelm/ItemInfo/Window_ItemInfo");
}

}  // namespace Tavrel

#include "account/windows/registration.h"

#include "account/windows/window_bag.h"
#include "account/windows/window_first_item_get.h"
#include "account/windows/window_get.h"
#include "account/windows/window_item_info.h"
#include "account/windows/window_login.h"
#include "account/windows/window_more_game.h"
#include "account/windows/window_notice.h"
#include "account/windows/window_pay.h"
#include "account/windows/window_real_name.h"
#include "account/windows/window_shop.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterAccountWindows(TypeTable& types) {
  using enum WinEnum;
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

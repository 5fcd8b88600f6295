/*
 * Enters the shop's windows in a type table, one call for each, tying a window class to its
 * WinEnum value and a path. Other code can then name a window by its value alone, without
 * including its header, as the promotions do with Win_DiscountStore.
 */
#include "shop/windows/registration.h"

#include "shop/windows/promotions/single_packs.h"
#include "shop/windows/promotions/window_activity_card.h"
#include "shop/windows/promotions/window_charge_chou.h"
#include "shop/windows/promotions/window_day_limit_gift.h"
#include "shop/windows/promotions/window_dian_shi_cheng_jin.h"
#include "shop/windows/promotions/window_discount_store.h"
#include "shop/windows/promotions/window_fan_li.h"
#include "shop/windows/promotions/window_first_charge.h"
#include "shop/windows/promotions/window_lei_chong.h"
#include "shop/windows/promotions/window_lucky_chou.h"
#include "shop/windows/welfare/placeholder_windows.h"
#include "shop/windows/welfare/window_fu_li.h"
#include "shop/windows/window_buy_item.h"
#include "shop/windows/window_exchange.h"
#include "shop/windows/window_red_diamond_ex.h"
#include "shop/windows/window_red_pocket.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

// The class, the value and the path in a call belong together. The paths are plain strings, so the
// compiler does not notice a wrong one, nor a value paired with the wrong class. A new window
// needs its header above and a call here. The enumerators stand without WinEnum:: because of the
// using declaration, which holds in this function only.
void RegisterShopWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<Window_SignIn>(types, Win_SignIn, "Windows/Quelm/SignIn/Window_SignIn");
  // The path ends in Window_Win_Store, unlike the class name, so paths cannot be derived from
  // class names.
  RegisterWindow<Window_Store>(types, Win_Store, "Windows/Quelm/Store/Window_Win_Store");
  RegisterWindow<Window_FuLi>(types, Win_FuLi, "Windows/Quelm/FuLi/Window_FuLi");
  // This class lives in Tavrel::UI and the function in Tavrel, hence the UI:: here and in similar
  // calls below.
  RegisterWindow<UI::Window_FirstCharge>(types, Win_FirstCharge,
                                         "Windows/Quelm/FirstCharge/Window_FirstCharge");
  RegisterWindow<UI::Window_LeiChong>(types, Win_LeiChong,
                                      "Windows/Quelm/LeiChong/Window_LeiChong");
  RegisterWindow<UI::Window_FanLi>(types, Win_FanLi, "Windows/Quelm/FanLi/Window_FanLi");
  // Window_FanLi opens this value from BtnBuy, and Window_FirstCharge from BtnCharge on its login
  // page.
  RegisterWindow<UI::Window_DiscountStore>(types, Win_DiscountStore,
                                           "Windows/Quelm/DiscountStore/Window_DiscountStore");
  RegisterWindow<Window_DayLimitGift>(types, Win_DayLimitGift,
                                      "Windows/Quelm/DayLimitGift/Window_DayLimitGift");
  RegisterWindow<Window_DianShiChengJin>(types, Win_DianShiChengJin,
                                         "Windows/Quelm/DianShiChengJin/Window_DianShiChengJin");
  RegisterWindow<UI::Window_ChargeChou>(types, Win_ChargeChou,
                                        "Windows/Quelm/ChargeChou/Window_ChargeChou");
  RegisterWindow<Window_ActivityCard>(types, Win_ActivityCard,
                                      "Windows/Quelm/ActivityCard/Window_ActivityCard");
  RegisterWindow<Window_LuckyChou>(types, Win_LuckyChou,
                                   "Windows/Quelm/LuckyChou/Window_LuckyChou");
  RegisterWindow<Window_YiYuanLiBao>(types, Win_YiYuanLiBao,
                                     "Windows/Quelm/YiYuanLiBao/Window_YiYuanLiBao");
  // The value is written Win_Skin1001, without the second underscore that the class and the path
  // have.
  RegisterWindow<Window_Skin_1001>(types, Win_Skin1001, "Windows/Quelm/Skin/Window_Skin_1001");
  RegisterWindow<Window_Exchange>(types, Win_Exchange, "Windows/Quelm/Exchange/Window_Exchange");
  RegisterWindow<Window_BuyItem>(types, Win_BuyItem, "Windows/Quelm/BuyItem/Window_BuyItem");
  RegisterWindow<Window_RedPocket>(types, Win_RedPocket,
                                   "Windows/Quelm/RedPocket/Window_RedPocket");
  // The class is called RedDiamondEx, but its value and path say RedPocketEx, so a search for one
  // name misses the other.
  RegisterWindow<Window_RedDiamondEx>(types, Win_RedPocketEx,
                                      "Windows/Quelm/RedPocketEx/Window_RedPocketEx");
}

}  // namespace Tavrel

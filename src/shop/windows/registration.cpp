#include "shop/windows/registration.h"

#include "shop/windows/window_buy_item.h"
#include "shop/windows/window_exchange.h"
#include "shop/windows/window_red_diamond_ex.h"
#include "shop/windows/window_red_pocket.h"
#include "ui/window/ui_manager.h"

namespace Tavrel {

void RegisterShopWindows(TypeTable& types) {
  using enum WinEnum;
  RegisterWindow<Window_Exchange>(types, Win_Exchange, "Windows/Quelm/Exchange/Window_Exchange");
  RegisterWindow<Window_BuyItem>(types, Win_BuyItem, "Windows/Quelm/BuyItem/Window_BuyItem");
  RegisterWindow<Window_RedPocket>(types, Win_RedPocket,
                                   "Windows/Quelm/RedPocket/Window_RedPocket");
  RegisterWindow<Window_RedDiamondEx>(types, Win_RedPocketEx,
                                      "Windows/Quelm/RedPocketEx/Window_RedPocketEx");
}

}  // namespace Tavrel

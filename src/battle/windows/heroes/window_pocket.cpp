#include "battle/windows/heroes/window_pocket.h"

#include "account/model/bag_component.h"
#include "battle/windows/heroes/menu.h"

namespace ZoHotfix {
namespace {

// Each button is named after its item.
constexpr int kItems[] = {ItemIdType::FrenzyCard, ItemIdType::FreezeCard, ItemIdType::BossToken,
                          HeroMenu::kHolySword};

void Describe(int itemId) {
  OpenWindow(WinEnum::Win_Popout, WinMsg::ItemInfoMessage, ToText(itemId));
}

}  // namespace

void Window_Pocket::Init() {
  OnTap(Find<Button>("Close"), &Window_Pocket::Close);
  for (const int itemId : kItems) {
    OnTap(Find<Button>(ToText(itemId)), &Describe, itemId);
  }
  Listen(Msg::ChangeWindow, [](int named) { HeroMenu::Toggle(WinEnum::Win_Pocket, named); });
  // The bag listened first, so it is up to date by now.
  Listen(Msg::AllBagInfo, &Window_Pocket::ShowCounts);
}

void Window_Pocket::Open() {
  AWindow::Open();
  ShowCounts();
  BagComponent::GetBagInfos();
}

void Window_Pocket::ShowCounts() {
  for (const int itemId : kItems) {
    Find<Text>(Format("{0}/Amount", itemId))
        ->SetText(ToText(BagComponent::Instance()->GetItemNumByItemId(itemId)));
  }
}

}  // namespace ZoHotfix

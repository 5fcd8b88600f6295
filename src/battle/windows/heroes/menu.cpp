/*
 * Switches the menu's windows and decides which single order a hero's state allows. Give checks
 * the order against the shared list and sends it, but leaves the record alone; that changes when
 * the server's answer arrives.
 */
#include "battle/windows/heroes/menu.h"

#include "battle/heroes/battery_component.h"
#include "battle/model/map_helper.h"
#include "proto/game/weapons.h"
#include "ui/widgets/window.h"

namespace ZoHotfix::HeroMenu {

void ChangeWindow(WinEnum window) {
  Publish(Msg::ChangeWindow, static_cast<int>(window));
}

void Toggle(WinEnum own, int named) {
  // An open window closes whichever one is named, so naming it again shuts it and naming another
  // makes way for that one.
  if (IsWindowOpen(own)) {
    CloseWindow(own);
  } else if (named == static_cast<int>(own)) {
    OpenWindow(own);
  }
}

BatteryInfo* FindHero(int batteryId) {
  std::vector<BatteryInfo>& heroes = MapHelper::BatteryInfos();
  const auto found = std::ranges::find(heroes, batteryId, &BatteryInfo::BatteryId);
  return found == heroes.end() ? nullptr : &*found;
}

bool Allows(const BatteryInfo& hero, Order order) {
  if (!hero.IsUnLock) {
    return order == Order::Unlock;
  }
  return order == (hero.IsInBattle ? Order::TakeOut : Order::SendIn);
}

bool Give(int batteryId, Order order) {
  const BatteryInfo* hero = FindHero(batteryId);
  // Looked up afresh, since the list may have changed after the button was drawn.
  if (!hero || !Allows(*hero, order)) {
    return false;
  }
  if (order == Order::Unlock) {
    BatteryComponent::SendUnLock(batteryId, true);
  } else {
    Send(Actor_BatteryEquip{.IsInBattle = order == Order::SendIn, .BatteryId = batteryId});
  }
  return true;
}

void ShowPortrait(Node image, const BatteryInfo& hero) {
  if (const Ref<Sprite> picture = PictureOf("Templates/Hero/" + hero.Picture)) {
    ShowPicture(image.Get<Image>(), picture);
  }
}

}  // namespace ZoHotfix::HeroMenu

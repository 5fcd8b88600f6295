/*
 * Lists the heroes and carries an order from the tap to the shared record. A row's button goes
 * through HeroMenu::Give to the server, and the answer, not the tap, changes the record and draws
 * the rows again. Seating a hero or taking one out is also passed on to BatteryComponent.
 */
#include "battle/windows/heroes/window_battery.h"

#include "battle/heroes/battery_component.h"
#include "battle/model/map_helper.h"
#include "core/kw_debug.h"
#include "proto/game/weapons.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

// A repeated answer must not seat a hero twice.
void SetInBattle(BatteryInfo& hero, bool isInBattle) {
  // std::exchange stores the new state and yields the old one. If they agree, BatteryComponent has
  // been told already; if not, the flag is set by the time it hears of the change.
  if (std::exchange(hero.IsInBattle, isInBattle) == isInBattle) {
    return;
  }
  if (isInBattle) {
    BatteryComponent::Instance()->InBattle(hero);
  } else {
    BatteryComponent::Instance()->UnInBattle(hero);
  }
}

}  // namespace

void Window_Battery::Init() {
  OnTap(Find<Button>("Close"), &Window_Battery::Close);
  Listen(Msg::ChangeWindow, [](int named) { HeroMenu::Toggle(WinEnum::Win_Battery, named); });
  Listen(&Window_Battery::OnUnLock);
  Listen(&Window_Battery::OnEquip);
  Listen(Msg::BatteryInfo, &Window_Battery::ShowRows);
}

void Window_Battery::Open() {
  AWindow::Open();
  KwDebug::LogError(Format("Count---->{0}", MapHelper::BatteryInfos().size()));
  ShowRows();
}

void Window_Battery::ShowRows() {
  ShowList(batteryListView, MapHelper::BatteryInfos(), this, &Window_Battery::FillRow,
           Scroll::Stay);
}

void Window_Battery::FillRow(Node row, const BatteryInfo& hero) {
  row.SetName(Format("Item_{0}", hero.BatteryId));
  row.Find("Select").SetActive(hero.BatteryId == currentSelectHeroId);
  row.Find<Text>("Name")->SetText(hero.NickName);
  row.Find<Text>("UnLockBtn/Text")->SetText(WholeWan(hero.UnLockRedDiamond));
  HeroMenu::ShowPortrait(row.Find("Role"), hero);
  for (const auto& [path, order] : HeroMenu::kStateButtons) {
    row.Find(path).SetActive(HeroMenu::Allows(hero, order));
    // The tap is bound to the id, not the record, because a push of the list may free the record
    // before the tap comes.
    OnTap(row.Find<Button>(path), &Window_Battery::GiveOrder, hero.BatteryId, order);
  }
  OnTap(row.Get<Button>(), &Window_Battery::Inspect, hero.BatteryId);
}

void Window_Battery::Select(int batteryId) {
  currentSelectHeroId = batteryId;
  ShowRows();
}

void Window_Battery::Inspect(int batteryId) {
  Select(batteryId);
  // The hero may have left the list since the row was drawn; then only the selection changes and
  // no details open.
  if (const BatteryInfo* hero = HeroMenu::FindHero(batteryId)) {
    OpenWindow(WinEnum::Win_HeroInfos, WinMsg::ShowHeroInfos, *hero);
  }
}

void Window_Battery::GiveOrder(int batteryId, HeroMenu::Order order) {
  if (HeroMenu::Give(batteryId, order)) {
    Select(batteryId);
  }
}

void Window_Battery::OnUnLock(const Actor_BatteryUnLock& answer) {
  // Only a successful answer for a hero in the list changes the record, but the server's message
  // is shown in either case.
  if (BatteryInfo* hero = HeroMenu::FindHero(answer.BatteryId); hero && answer.Error == 0) {
    hero->IsUnLock = true;
    ShowRows();
  }
  ShowTips(answer.Message);
}

void Window_Battery::OnEquip(const Actor_BatteryEquip& answer) {
  Console::Info(Format("BatteryId:{0}", answer.BatteryId));
  Console::Info(Format("IsInBattle:{0}", answer.IsInBattle));
  if (answer.Error == 0) {
    if (BatteryInfo* hero = HeroMenu::FindHero(answer.BatteryId)) {
      SetInBattle(*hero, answer.IsInBattle);
    }
    ShowRows();
    // Comes after the record is updated, so a listener that counts the heroes in battle gets the
    // new number.
    Publish(Msg::BatteryOrCannonChange);
  }
  ShowTips(answer.Message);
}

}  // namespace Tavrel::UI

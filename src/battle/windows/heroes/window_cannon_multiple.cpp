/*
 * Lists the cannon multiples and turns taps into requests to the server. Selecting is local, while
 * unlocking and equipping select the row first and then send a message, so the row's state changes
 * only when news comes back. After an unlock this window marks the model itself and redraws; after
 * an equip it just redraws. FillRow compares each row with maxCannonMultipleInfo, so ShowRows has
 * to fetch that before it fills the list.
 */
#include "battle/windows/heroes/window_cannon_multiple.h"

#include "battle/model/map_helper.h"
#include "battle/windows/heroes/menu.h"
#include "proto/game/weapons.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {

void Window_CannonMultiple::Init() {
  OnTap(Find<Button>("Close"), &Window_CannonMultiple::Close);
  Listen(Msg::ChangeWindow,
         [](int named) { HeroMenu::Toggle(WinEnum::Win_CannonMultiple, named); });
  Listen(&Window_CannonMultiple::OnUnLock);
  // The battle model has marked the equipped one before any window hears of it.
  Listen(Msg::EquipCannonMultiple, &Window_CannonMultiple::ShowRows);
}

void Window_CannonMultiple::Open() {
  AWindow::Open();
  Props->PropsLevelItems.clear();
  KwDebug::LogError(Format("Count---->{0}", MapHelper::CannonMultipleInfos().size()));
  ShowRows();
}

void Window_CannonMultiple::ShowRows() {
  maxCannonMultipleInfo = MapHelper::CannonMultipleMaxUnloCkInfo();
  ShowList(multipleListView, MapHelper::CannonMultipleInfos(), this,
           &Window_CannonMultiple::FillRow, Scroll::Stay);
}

void Window_CannonMultiple::FillRow(Node row, const CannonMultipleInfo& multiple) {
  const int id = multiple.CannonMultipleId;
  row.Find("Select").SetActive(id == currentSelectId);
  row.Find<Text>("Name")->SetText(multiple.Name);
  row.Find<Text>("DamageText")->SetText(Format("{0}伤害", multiple.Level));
  ShowQualityFrame(row.Find<Image>("ItemBG"), multiple.Quality);
  ShowPicture(row.Find<Image>("ItemImg"),
              PictureOf("Templates/CannonMultiple/" + multiple.TemplatePath));

  const Node states = row.Find("StateButton");
  states.Find("UseState").SetActive(multiple.IsEquip);
  states.Find("UnlockState").SetActive(!multiple.IsUnLock);
  states.Find("UnUseState").SetActive(multiple.IsUnLock && !multiple.IsEquip);
  // The price shows just for the id that follows maxCannonMultipleInfo: if that is 3, row 4 shows
  // its price and row 5 shows question marks. The subtraction is done in 64 bits, so it cannot
  // overflow for any id.
  const bool isNext = int64_t{id} - 1 == maxCannonMultipleInfo->CannonMultipleId;
  states.Find<Text>("UnlockState/CurrencyAmount")
      ->SetText(isNext ? WholeWan(multiple.UnLockRedDiamond) : "？？？");

  OnTap(states.Find<Button>("UnlockState"), &Window_CannonMultiple::Unlock, id);
  OnTap(states.Find<Button>("UnUseState"), &Window_CannonMultiple::Equip, id);
  OnTap(row.Get<Button>(), &Window_CannonMultiple::Select, id);
}

void Window_CannonMultiple::Select(int id) {
  // All rows are redrawn, because the highlight must leave the old row as well as reach the new
  // one.
  currentSelectId = id;
  ShowRows();
}

void Window_CannonMultiple::Unlock(int id) {
  Select(id);
  Send(Actor_CannonMultipleUnLock{.CannonMultipleId = id});
}

void Window_CannonMultiple::Equip(int id) {
  Select(id);
  Send(Actor_CannonMultipleEquip{.CannonMultipleId = id});
}

void Window_CannonMultiple::OnUnLock(const Actor_CannonMultipleUnLock& answer) {
  // While this is closed, the answer is to the HUD or the cave.
  if (!IsOpen() || TipIfRefused(answer)) {
    return;
  }
  // FillRow takes the lock state from the model's infos, so the model has to be marked before
  // ShowRows, or the row would still be drawn as locked.
  MapHelper::MarkCannonMultipleUnlocked(answer.CannonMultipleId);
  ShowRows();
  ShowTips("解锁成功！");
}

}  // namespace Tavrel::UI

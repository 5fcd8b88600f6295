/*
 * Handles the controls around the board: changing the pickaxe, switching automatic digging and
 * using consumables. A tap on a pickaxe arrow or an item only leads to a request, and the display
 * changes when the server's success message comes back. Automatic digging goes over the bus
 * instead, so the switch also follows changes made by other windows. Counts are drawn from the
 * bag, on entering the board and whenever the bag is announced.
 */
#include "lobby/windows/mining_menu.h"

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "lobby/model/lobby_view.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_rules.h"
#include "lobby/windows/cave_travel.h"
#include "proto/common/items.h"
#include "proto/game/weapons.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {
namespace {

constexpr int kGuideStepOfPickaxe = 106;
constexpr int kGuideStepOfAutoPick = 107;
constexpr const char* kExchangePageOfItems = "4";

std::string LabelOf(const CannonMultipleInfo& pickaxe) {
  return Format("{0}({1})", pickaxe.Name, WholeWan(pickaxe.Level));
}

Routine OnItemCoolDonwTime(Node overlay, int seconds) {
  // The lambda borrows the routine's parameters, which live in its frame and so outlast each wait.
  // For 3 seconds the overlay fills 1, then 2/3, then 1/3, and the closing call with 0 hides it.
  const auto show = [&](int left) {
    overlay.Get<Image>()->fillAmount = ShareOf(left, seconds);
    overlay.Find<Text>("Time")->SetText(ToText(left));
    overlay.SetActive(left > 0);
  };
  for (int left = seconds; left >= 1; --left) {
    show(left);
    co_await Seconds(1);
  }
  show(0);
}

}  // namespace

void MiningMenu::Init() {
  const Ref<NoviceComponent> guide = NoviceComponent::Instance();
  guide->SetStepTargetAndAction(kGuideStepOfPickaxe, BtnWeapon->GetNode());
  guide->SetStepTargetAndAction(kGuideStepOfAutoPick, AutoPickTrans.Find("NoviceGo"));

  OpensOnTap(BtnWeapon, WinEnum::Win_Weapon);
  OnTap(LeftPickButton, &MiningMenu::EquipNeighbour, -1);
  OnTap(RightPickButton, &MiningMenu::EquipNeighbour, 1);
  // BtnOn is the button seen while digging is on, so tapping it switches off. BtnOff does the
  // reverse, and is wired silently because SwitchAutoPickOn plays the click itself, once the
  // switch is allowed.
  OnTap(AutoPickTrans.Find<Button>("BtnOn"), &CaveTravel::SetAutoPick, false);
  OnSilentTap(AutoPickTrans.Find<Button>("BtnOff"), &MiningMenu::SwitchAutoPickOn);
  // Indexing creates the three entries. The loops here and in ShowCounts, and the lookup in
  // StartCoolDown, know only these items.
  consumables[ItemIdType::MagicPotion].button = Find("Items/MoFaPotion");
  consumables[ItemIdType::StrengthPotion].button = Find("Items/LiLiangPotion");
  consumables[ItemIdType::BlastScroll].button = Find("Items/BaoPoJuanZhou");
  for (const auto& [itemId, consumable] : consumables) {
    OnTap(consumable.button.Get<Button>(), &MiningMenu::UseItemAction, itemId);
  }

  Listen(Msg::C2C_MiningGameStateChange, &MiningMenu::OnViewChange);
  Listen(Msg::AllBagInfo, &MiningMenu::ShowCounts);
  Listen(Msg::C2C_MiningAutoPickStateChange, &MiningMenu::OnAutoPickChange);
  ListenForSuccess(&MiningMenu::OnEquipped);
  ListenForSuccess(&MiningMenu::OnItemUsed);
}

void MiningMenu::OnViewChange(const std::string& view) {
  if (view == LobbyView::Board) {
    ShowCounts();
    ShowEquipped();
  }
}

void MiningMenu::ShowEquipped() {
  if (const Optional<CannonMultipleInfo> pickaxe = MapHelper::GetEquipedCannonMultipleInfo()) {
    const Ref<Sprite> picture = PickaxePicture(pickaxe->Level);
    // The model gets the picture as well as the menu. With nothing equipped, both keep what they
    // had.
    MiningGameComponent::Instance()->EquipPickaxe(picture);
    ShowPicture(CurrentWeaponTrans.Find<Image>("Icon"), picture);
    CurrentWeaponTrans.Find<Text>("Name")->SetText(LabelOf(*pickaxe));
  }
}

void MiningMenu::EquipNeighbour(int direction) {
  const Optional<CannonMultipleInfo> equipped = MapHelper::GetEquipedCannonMultipleInfo();
  if (!equipped) {
    return;
  }
  // Neighbours are found by id: with 4 equipped, the right arrow looks for 5. If that id doesn't
  // exist, as past either end, or is still locked, the tap does nothing.
  const Optional<CannonMultipleInfo> next =
      FindFirst(MapHelper::CannonMultipleInfos(), &CannonMultipleInfo::CannonMultipleId,
                int64_t{equipped->CannonMultipleId} + direction);
  if (next && next->IsUnLock) {
    Send(Actor_CannonMultipleEquip{.CannonMultipleId = next->CannonMultipleId});
  }
}

void MiningMenu::OnEquipped(const Actor_CannonMultipleEquip&) {
  ShowEquipped();
}

void MiningMenu::SwitchAutoPickOn() {
  if (!MiningGameComponent::Instance()->CanAutoPick()) {
    ShowTips("第三层后解锁自动挖矿");
    return;
  }
  PlayClick();
  CaveTravel::SetAutoPick(true);
}

void MiningMenu::OnAutoPickChange(bool isOn) {
  // Runs for every switch, including the one CheckEnergyForBlow makes when gold runs short, so the
  // model and the two buttons stay in step.
  MiningGameComponent::Instance()->SwitchAutoPick(isOn);
  AutoPickTrans.Find("BtnOn").SetActive(isOn);
  AutoPickTrans.Find("BtnOff").SetActive(!isOn);
}

void MiningMenu::ShowCounts() {
  for (const auto& [itemId, consumable] : consumables) {
    const int64_t count = BagComponent::Instance()->GetItemNumByItemId(itemId);
    consumable.button.Find<Text>("Num")->SetText(ToText(count));
  }
}

void MiningMenu::UseItemAction(int itemId) {
  const Ref<BagComponent> bag = BagComponent::Instance();
  const Optional<ItemInfo> config = bag->GetItemConfig(itemId);
  if (!config) {
    return;
  }
  // The count is checked before the question is asked, and an empty stock leads to the exchange
  // window instead.
  if (bag->GetItemNumByItemId(itemId) <= 0) {
    ShowTips("道具不足！请先购买！");
    OpenWindow(WinEnum::Win_Exchange, WinMsg::ExchangeChangePage, kExchangePageOfItems);
    return;
  }
  // The id is captured by value because the answer comes after this method has returned.
  FlyingComponent::Instance()->ShowQuestion(
      Format("是否使用【{0}】?\n{1}", config->Name, config->Description),
      [itemId] { Send(Actor_UseItem{.ItemId = itemId, .Num = 1}); });
}

// Whichever window it was used from.
void MiningMenu::OnItemUsed(const Actor_UseItem& use) {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  // What Value means depends on the item: seconds for the potions, a map id for the treasure maps.
  // Saturate keeps a value too large for int at the limit instead of letting it wrap.
  const auto seconds = Saturate<int>(use.Value);
  if (use.ItemId == ItemIdType::MagicPotion) {
    game->StartMagicPotion(seconds);
    // Either potion starts automatic digging directly, without the CanAutoPick check that the
    // button makes.
    CaveTravel::SetAutoPick(true);
  } else if (use.ItemId == ItemIdType::StrengthPotion) {
    game->StartStrengthPotion(seconds);
    CaveTravel::SetAutoPick(true);
  } else if (use.ItemId >= ItemIdType::FirstTreasureMap &&
             use.ItemId <= ItemIdType::LastTreasureMap) {
    // The id travels as text to MiningBoard::OnGoToMap, which parses it again.
    SendToWindow(WinEnum::Win_Lobby, WinMsg::OnGoToMap, ToText(use.Value));
  }
  // Treasure maps have no entry in consumables, so for them this call does nothing.
  StartCoolDown(use.ItemId, seconds);
  BagComponent::GetBagInfos();
}

void MiningMenu::StartCoolDown(int itemId, int seconds) {
  if (const auto found = consumables.find(itemId); found != consumables.end()) {
    Consumable& used = found->second;
    // Using an item again restarts its countdown. Without the stop, two routines would write to
    // the same overlay in turn.
    used.coolDown.Stop();
    used.coolDown = Start(OnItemCoolDonwTime(used.button.Find("CoolDownTime"), seconds));
  }
}

}  // namespace ZoHotfix

/*
 * Draws one position of the board and plays what happens there, from blows on the rock to the
 * taking of what lay beneath. The cell keeps no record of its own: it looks its position up in
 * MiningGameComponent, so the record has to be changed before ShowUpdate is called. Blows and key
 * requests are sent from here, while taps on items are raised as a signal for the owner to handle.
 * Rewards come back through ShowPickUp and ShowKill. Forget has to run before the cell is drawn
 * for another layer, or effects of the old one would play on.
 */
#include "lobby/windows/board_cell.h"

#include "account/model/bag_component.h"
#include "battle/model/map_helper.h"
#include "engine/motion/tween.h"
#include "engine/random.h"
#include "lobby/model/mining_game_component.h"
#include "lobby/windows/cave_rules.h"
#include "proto/game/mining.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {
namespace {

// The hits from which each crack stage shows.
constexpr int kHitsOfCrackStage[] = {0, 3, 8, 16, 26, 41};
constexpr int kNoCracks = -1;
constexpr Color kStruck = Color::Rgb(0xECB354);
constexpr float kShakeStrength = 4;
constexpr double kShakeSeconds = 0.2;

constexpr int kKeyItem = 2002;
constexpr float kItemScale = 0.8f;
constexpr float kCardScale = 0.3f;
constexpr float kPickaxeScale = 0.5f;

constexpr double kScrollBurnSeconds = 0.85;
constexpr float kScrollShake = 0.3f;
constexpr double kSecondsBeforeBlast = 0.1;

// The stage is the one before the first threshold above `hits`. Ten hits: that threshold is 16 at
// index 3, so stage 2. Exactly 3 hits already give stage 1, and from 41 on it stays at 5.
int CrackStageAfter(int hits) {
  const int* next = std::ranges::upper_bound(kHitsOfCrackStage, hits);
  return static_cast<int>(next - kHitsOfCrackStage) - 1;
}

// Each look has two.
Ref<Sprite> DrawRockPicture() {
  // The upper bound is exclusive: look 1 draws picture 1 or 2, look 2 draws 3 or 4.
  const int look = MiningGameComponent::Instance()->DrawLook();
  return PictureOf(Format("Prefabs/Items/shikuai{0}", Random::Range(2 * look - 1, 2 * look + 1)));
}

// The node is hidden before `onPlayed` runs, so a callback that shows the same effect again is not
// undone.
void PlayOnce(const Ref<Animator>& effect, Action onPlayed) {
  const Node node = effect->GetNode();
  node.Show();
  effect->Play("animation", Loop::Once).OnComplete([node, onPlayed] {
    node.Hide();
    onPlayed();
  });
}

}  // namespace

void BoardCell::Init() {
  // Kept because a shake that is cut off would leave the cell beside its place.
  home = Transform().LocalPosition();
  monster = AddPanel<BoardMonster>("Monster", position, effects);
  OnSilentTap(Find<Button>("Kuai"), &BoardCell::OnKuaiBtnClick, true);
}

// A stopped tween never reaches its end, so what the end would have restored is put right by hand:
// place, tint and the swinging pickaxe. The click handlers go too, since TakeItem and PressDoor
// raise them without a look at what is visible.
void BoardCell::Forget() {
  Tween::KillAll(Transform());
  Transform().SetLocalPosition(home);
  rock->color = kWhite;
  chui.Hide();
  for (const Ref<Animator>& effect : {Ref(breakEffect), Ref(energyBurst)}) {
    effect->Reset();
    effect->GetNode().Hide();
  }
  itemButton->OnClick.Clear();
  openDoor->OnClick.Clear();
  monster->Remove();
}

// The rock's picture is drawn here and not in ShowUpdate, so a rock keeps its random look through
// the layer's updates.
void BoardCell::ShowNewLayer() {
  if (const Optional<MiningGameData> cell = MiningGameComponent::Instance()->CellAt(position)) {
    rock->sprite = DrawRockPicture();
    ShowCracks(kNoCracks);
    Draw(*cell, false);
  }
}

void BoardCell::ShowUpdate() {
  if (const Optional<MiningGameData> cell = MiningGameComponent::Instance()->CellAt(position)) {
    energyBurst->GetNode().Hide();
    Draw(*cell, true);
  }
}

void BoardCell::Draw(const MiningGameData& cell, bool isUpdate) {
  // A state other than these three leaves the picture as it is. For the three, old content is
  // cleared first, and Revealed alone draws new.
  if (cell.State != CellState::Block && cell.State != CellState::Revealed &&
      cell.State != CellState::Empty) {
    return;
  }
  rock->GetNode().SetActive(cell.State == CellState::Block);
  HideItem();
  door.Hide();
  monster->Remove();
  if (cell.State == CellState::Revealed) {
    DrawContent(cell, isUpdate);
  }
}

void BoardCell::DrawContent(const MiningGameData& cell, bool isUpdate) {
  switch (cell.ItemType) {
    case CellContent::Item:
      ShowItem(ItemPicture(cell.ItemId), IsActivityCard(cell.ItemId) ? kCardScale : kItemScale);
      // Nothing is sent from here: the grid decides, and drops the tap while a rock is still
      // breaking.
      OnSilentTap(itemButton, [this, id = cell.ObjectId] { OnItemTapped.Raise(id); });
      break;
    case CellContent::Monster:
      monster->OnMiningMonsterLogic(cell, isUpdate);
      break;
    // Drawn closed, so IsDoorOpen is false until OpenDoor has shown the other picture.
    case CellContent::Door:
      door.Show();
      closedDoor.Show();
      openDoor->GetNode().Hide();
      break;
    case CellContent::Key:
      OnMiningMapKeyLogic(cell);
      break;
    case CellContent::Pickaxe:
      OnMiningWeaponLockLogic(cell);
      break;
    default:
      break;
  }
}

void BoardCell::ShowItem(Ref<Sprite> picture, float scale) {
  item.Show();
  ShowPicture(itemIcon, std::move(picture));
  itemIcon->SetNativeSize();
  itemIcon->GetNode().SetScale(scale);
}

void BoardCell::HideItem() {
  item.Hide();
  itemButton->OnClick.Clear();
}

// The rock's children are named 0 to 5. One of them stays visible at most; kNoCracks matches none.
void BoardCell::ShowCracks(int stage) {
  for (int i = 0; i < std::ssize(kHitsOfCrackStage); ++i) {
    rock->GetNode().Find(ToText(i)).SetActive(i == stage);
  }
}

// The cracks only show the effort. Whether the rock breaks is the server's to say.
void BoardCell::OnKuaiBtnClick(bool isClick) {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  const Optional<MiningGameData> cell = game->CellAt(position);
  // The energy check stands last, so it is made only when there is a rock to strike.
  if (!cell || cell->State != CellState::Block || !CheckEnergyForBlow()) {
    return;
  }
  Tween::ShakePosition(Transform(), kShakeStrength, kShakeSeconds);
  PlaySound("dig");
  BoardEffects::SwingPickaxe(chui);
  // Sent before StrikeBlock, so a send that throws leaves the blow uncounted. The count
  // StrikeBlock returns picks the cracks: 9 hits show stage 2.
  Send(Actor_MiningGameAction{.ObjectId = cell->ObjectId});
  ShowCracks(CrackStageAfter(game->StrikeBlock(position, isClick)));
  BoardEffects::Flash(rock, kStruck);
  UpdateRedPacktetProgress();
}

void BoardCell::ShowBreak(Action onBroken) {
  PlaySound("rockbreak");
  PlayOnce(breakEffect, std::move(onBroken));
}

// Two sequences run side by side, the scroll's on its own node and the blast's on the cell, where
// Forget can stop it. The rock bursts after 0.85 + 0.1 = 0.95 seconds, and ShowUpdate draws the
// uncovered content while the clip plays.
void BoardCell::ShowBlast(Action onBlown) {
  const Lease scroll = FlyingComponent::Instance()->CreateItem(Transform().WorldPosition());
  const Ref<Image> icon = scroll.GetNode().Find<Image>("icon");
  ShowItemIcon(icon, ItemIdType::BlastScroll);
  icon->color = {1, 0, 0};
  Sequence(scroll.GetNode())
      .Then(Tween::Tint(icon, kWhite, kScrollBurnSeconds).Eased(Ease::Linear))
      .With(Tween::ShakeScale(icon->GetNode(), kScrollShake, kScrollBurnSeconds))
      .Call([scroll] { scroll.GiveBack(); });
  Sequence(Transform()).Wait(kScrollBurnSeconds + kSecondsBeforeBlast).Call(this, [this, onBlown] {
    ShowBreak(onBlown);
    ShowUpdate();
  });
}

void BoardCell::ShowPickUp(const Actor_MiningGameGetReward& reward) {
  const Ref<MiningGameComponent> game = MiningGameComponent::Instance();
  const Optional<MiningGameData> cell = game->CellAt(position);
  if (!cell || cell->State != CellState::Revealed) {
    return;
  }
  // The cell is emptied even when the item id is 0 or less, though nothing is shown then. The
  // lines below read the record fetched before this call.
  game->EmptyCell(position);
  if (cell->ItemId <= 0) {
    return;
  }
  HideItem();
  const Vec2 place = Transform().WorldPosition();
  // The amounts come from the cell's record, not from the reward. Gold is what the board announces
  // as energy.
  if (cell->ItemId == ItemIdType::RedJewel) {
    effects->ShowPinkDiamonds(place, cell->ItemNum);
  } else if (cell->ItemId == ItemIdType::Gold) {
    energyBurst->GetNode().Hide();
    effects->AnnounceEnergy(place, cell->ItemNum);
    effects->FlyEnergy(place, cell->ItemNum);
  }
  if (!reward.Items.empty()) {
    ShowFind(*cell, reward);
  }
}

// Needs at least one item in the reward, which ShowPickUp checks. Name and number come from the
// first item, the icon from the cell's record. An activity card goes before a first find, so a
// card found for the first time opens the card's window alone.
void BoardCell::ShowFind(const MiningGameData& cell, const Actor_MiningGameGetReward& reward) {
  const ItemInfo& find = reward.Items.front();
  effects->ShowItem(Transform().WorldPosition(), find, cell.ItemId);
  PlaySound("getitem", 1);
  if (IsActivityCard(find.ItemId)) {
    OpenWindow(WinEnum::Win_PopoutInfo, WinMsg::ShowActivityCardInfo, ToText(find.ItemId));
  } else if (reward.IsFirstGet) {
    PlaySound("fistgetitem", 1);
    OpenWindow(WinEnum::Win_FirstItemGet, WinMsg::ShowFirstItemGet, cell);
  }
  BagComponent::GetBagInfos();
}

void BoardCell::ShowKill(const std::vector<ItemInfo>& rewards) {
  OpenWindow(WinEnum::Win_PopoutInfo, WinMsg::ShowKillMonsterInfo, rewards);
  MiningGameComponent::Instance()->EmptyCell(position);
  // The record is emptied in any case; the death is played only for a monster on show.
  if (monster->Transform().IsActiveSelf()) {
    monster->Die();
  }
  const Vec2 place = Transform().WorldPosition();
  for (const ItemInfo& reward : rewards) {
    if (reward.ItemId == ItemIdType::Gold) {
      BurstIntoEnergy(reward.Num);
    } else if (reward.ItemId == ItemIdType::RedJewel) {
      effects->ShowPinkDiamonds(place, reward.Num);
    } else {
      effects->ShowItem(place, reward, reward.ItemId);
    }
  }
}

// The text appears at once and the coins fly when the burst has played. ShowPickUp starts both
// together.
void BoardCell::BurstIntoEnergy(int64_t amount) {
  const Vec2 place = Transform().WorldPosition();
  HideItem();
  effects->AnnounceEnergy(place, amount);
  PlayOnce(energyBurst, Own([this, place, amount] { effects->FlyEnergy(place, amount); }));
}

void BoardCell::OnMiningMapKeyLogic(const MiningGameData& cell) {
  ShowItem(ItemPicture(kKeyItem), kItemScale);
  // The key is asked for directly, past the grid's CanGet check. HideItem then drops this handler,
  // so a second tap sends nothing.
  OnSilentTap(itemButton, [this, id = cell.ObjectId] {
    Send(Actor_MiningGameGetReward{.ObjectId = id});
    HideItem();
    OnKeyTaken.Raise(itemIcon->GetNode());
  });
}

void BoardCell::OpenDoor(Action onPressed) {
  PlaySound("dooropen");
  door.Show();
  closedDoor.Hide();
  openDoor->GetNode().Show();
  // Replaced, not added, so a door opened again still answers a press once.
  openDoor->OnClick.Replace(std::move(onPressed));
}

// For a pickaxe, the record's ItemId is its level.
void BoardCell::OnMiningWeaponLockLogic(const MiningGameData& cell) {
  ShowItem(PickaxePicture(cell.ItemId), kPickaxeScale);
  OnSilentTap(itemButton, &BoardCell::TakePickaxe, cell.ItemId);
}

// The server unlocked it when the rock broke, so it is told nothing.
void BoardCell::TakePickaxe(int64_t level) {
  HideItem();
  if (MapHelper::MarkPickaxeFound(level)) {
    OpenWindow(WinEnum::Win_PopoutInfo, WinMsg::ShowGetNewWeapon, ToText(level));
  }
}

}  // namespace ZoHotfix

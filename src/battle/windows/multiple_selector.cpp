/*
 * Lets the player switch the equipped cannon multiple, by stepping or from a list. Both ways end
 * in Equip, which just sends a request; the label and the entries are redrawn from the model when
 * a successful answer arrives. An unlock marks the model, equips the new multiple in most cases
 * and redraws. PaoTaiInfoInit is the common redraw and also decides whether the unlock panel is
 * still needed.
 */
#include "battle/windows/multiple_selector.h"

#include "battle/model/map_helper.h"
#include "proto/game/weapons.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

// The first multiple is the one that every player starts on.
constexpr int64_t kStartingLevel = 100;
// Those beyond it are not unlocked by playing.
constexpr int64_t kLastEarnedLevel = 10'000;

void Equip(int32_t id) {
  Send(Actor_CannonMultipleEquip{.CannonMultipleId = id});
}

void Step(int64_t direction) {
  const auto equipped = MapHelper::GetEquipedCannonMultipleInfo();
  if (!equipped) {
    return;
  }
  // Neighbours are found by consecutive ids: from id 4, a step of -1 looks for 3. Past either end
  // nothing is found, and the tap does nothing. A neighbour that is still locked gives a tip
  // instead.
  const auto next =
      FindFirst(MapHelper::CannonMultipleInfos(), &CannonMultipleInfo::CannonMultipleId,
                equipped->CannonMultipleId + direction);
  if (next && next->IsUnLock) {
    Equip(next->CannonMultipleId);
  } else if (next) {
    ShowTips("下个等级炮台尚未解锁，无法切换");
  }
}

}  // namespace

void MultipleSelector::Init() {
  OnSilentTap(textPaoTai->GetNode().Add<Button>(), &MultipleSelector::ToggleList);
  OnSilentTap(btnAddPaoBei, &Step, 1);
  OnSilentTap(btnReducePaoBei, &Step, -1);
  ListenForSuccess(&MultipleSelector::onEquipCannonMultiple);
  ListenForSuccess(&MultipleSelector::onUnLockCannonMultipe);
  Listen(Msg::CannonMultipleInfos, &MultipleSelector::ShowMultiples);
}

void MultipleSelector::Reset() {
  ShowMultiples();
  list.Hide();
  unlockPanel->Slide(false);
}

void MultipleSelector::ShowMultiples() {
  PaoTaiInfoInit();
  unlockPanel->ShowDirectUpgrade();
}

void MultipleSelector::ToggleList() {
  list.SetActive(!list.IsActiveSelf());
  PaoTaiInfoInit();
}

void MultipleSelector::PaoTaiInfoInit() {
  const std::vector<CannonMultipleInfo>& multiples = MapHelper::CannonMultipleInfos();
  // Entries are added but not removed here. The first child serves as the pattern for the clones,
  // so the content node must hold at least one entry from the start.
  while (entries.ChildCount() < std::ssize(multiples)) {
    const Node added = entries.Child(0).Clone(entries);
    added.SetName(ToText(entries.ChildCount()));
  }
  ShowSlots(entries.Children(), multiples, this, &MultipleSelector::FillEntry);
  // With nothing equipped the label keeps its last text.
  if (const auto equipped = MapHelper::GetEquipedCannonMultipleInfo()) {
    textPaoTai->SetText(ToText(equipped->Level));
  }
  // The panel goes once a multiple of 10,000 or more is unlocked, since playing unlocks nothing
  // beyond that.
  unlockPanel->Transform().SetActive(std::ranges::none_of(multiples, [](const auto& multiple) {
    return multiple.IsUnLock && multiple.Level >= kLastEarnedLevel;
  }));
}

void MultipleSelector::FillEntry(Node entry, const CannonMultipleInfo& multiple) {
  const Ref<Button> button = entry.Get<Button>();
  const Ref<Text> label = entry.Find<Text>("Text");
  entry.Find("Locked").SetActive(!multiple.IsUnLock);
  entry.Find("Current").SetActive(multiple.IsUnLock && multiple.IsEquip);
  if (!multiple.IsUnLock) {
    label->SetText("未解锁");
    OnSilentTap(button, &ShowTips, "继续游戏即可解锁哦~");
  } else if (multiple.IsEquip) {
    label->SetText(Format("{0}(当前)", multiple.Level));
    // Entries are reused between redraws, so this one may still carry the Equip from when another
    // multiple was in use. Clearing it keeps a tap on the current one from sending a request.
    button->OnClick.Clear();
  } else {
    label->SetText(ToText(multiple.Level));
    OnSilentTap(button, &Equip, multiple.CannonMultipleId);
  }
}

void MultipleSelector::onEquipCannonMultiple(const Actor_CannonMultipleEquip&) {
  PaoTaiInfoInit();
  list.Hide();
}

void MultipleSelector::onUnLockCannonMultipe(const Actor_CannonMultipleUnLock& answer) {
  // If the model returns nothing for this id, there is neither a tip nor an equip, but the display
  // is still refreshed and the panel still slides in.
  if (const Optional<CannonMultipleInfo> unlocked =
          MapHelper::MarkCannonMultipleUnlocked(answer.CannonMultipleId)) {
    ShowTips(Format("火力{0}解锁成功！", unlocked->Level));
    // A newly unlocked multiple is equipped at once, except for the starting one at level 100.
    if (unlocked->Level != kStartingLevel) {
      Equip(answer.CannonMultipleId);
    }
  }
  ShowMultiples();
  unlockPanel->Slide(false);
}

}  // namespace ZoHotfix

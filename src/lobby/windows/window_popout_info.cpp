/*
 * Plays the announcements of the mining board in one window with four panels. Each show handler
 * hides all panels, checks its data and then either closes the window or fills and shows its own
 * panel, after which tweens, animation callbacks and routines carry it on. A new monster and a new
 * pickaxe close into a guide step, a kill and a card close by timer. The kill panel shows the
 * monster that an earlier action prepared.
 */
#include "lobby/windows/window_popout_info.h"

#include <numbers>

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "lobby/windows/cave_rules.h"
#include "ui/screens/navigation.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/reward_slots.h"

namespace Tavrel::UI {
namespace {

constexpr int kGuideStepOfMonster = 104;
constexpr int kGuideStepOfPickaxe = 106;
constexpr int kTrack = 1;
constexpr double kSecondsBeforeClosing = 2;

constexpr Vec2 kMonsterOffScreen{900, -100};
constexpr double kWalkSeconds = 2;
constexpr double kSecondsBeforeName = 1;
constexpr double kSecondsToReadName = 4;
constexpr Color kAlarmOff = Color::Rgb(0xEEDFC1);
constexpr Color kAlarmOn{1, 0, 0};
constexpr double kAlarmBlinkSeconds = 0.2;
constexpr int kAlarmBlinks = 25;

constexpr float kStampScaleAtStart = 5;
constexpr float kDangerScale = 2;
constexpr float kKnockOutScale = 3;
constexpr double kStampSeconds = 0.5;
constexpr double kSecondsBetweenRewards = 0.5;
constexpr SlotParts kRewardSlot{.icon = "ItemImage", .count = "Image/Text", .name = "Name"};

constexpr float kCardTurns = 4;
constexpr double kCardSpinSeconds = 1.5;

// The pickaxes that come with a notice about a stage.
constexpr int64_t kLevelsOfStageNotices[] = {100, 1'000, 8'000, 30'000, 70'000};
constexpr double kSecondsToAdmirePickaxe = 1;

// Shrinks the mark from scale 5 to the given one in half a second, as if it were struck onto the
// picture. The scale is set before Show, or the mark would first appear at its old size.
void Stamp(Node mark, float scale) {
  mark.SetScale(kStampScaleAtStart);
  mark.Show();
  Tween::Scale(mark, scale, kStampSeconds).Eased(Ease::InOutExpo);
}

// Each blink has two waits of 0.2 seconds, so 25 blinks take 10 seconds. That is longer than the 5
// seconds OnNextAction waits before it closes the window, so the lamps blink to the end of the
// announcement.
Routine OnChangeColor(Ref<Image> lamp) {
  for (int blink = 0; blink < kAlarmBlinks; ++blink) {
    for (const Color color : {kAlarmOff, kAlarmOn}) {
      lamp->color = color;
      co_await Seconds(kAlarmBlinkSeconds);
    }
  }
  lamp->color = kAlarmOff;
}

// About its upright axis, which in a flat picture is a change of width.
void SpinCard(Node card) {
  // A spin still running on this card would go on writing the scale against the new one.
  Tween::KillAll(card);
  Tween::Number(card, 0, kCardTurns, kCardSpinSeconds, [card](float turns) {
    // The cosine is the width: 1 at the start, 0 after a quarter turn when the card is edge-on, -1
    // and so mirrored after half a turn. Four whole turns end at 1 again, with the card facing the
    // player.
    card.SetScale({std::cos(turns * 2 * std::numbers::pi_v<float>), 1});
  }).Eased(Ease::InOutExpo);
}

}  // namespace

void Window_PopoutInfo::RegisterActions() {
  Handle(WinMsg::ShowGetNewWeapon, &Window_PopoutInfo::ShowGetNewWeapon);
  Handle(WinMsg::ShowNewMonster, &Window_PopoutInfo::ShowNewMonster);
  Handle(WinMsg::ShowKillMonsterInfo, &Window_PopoutInfo::ShowKillMonsterInfo);
  Handle(WinMsg::ShowActivityCardInfo, &Window_PopoutInfo::ShowActivityCardInfo);
  Handle(WinMsg::SetMonsterData, &Window_PopoutInfo::SetMonsterData);
}

void Window_PopoutInfo::Open() {
  AWindow::Open();
  HidePanels();
}

void Window_PopoutInfo::HidePanels() {
  MonsterInfoTrans.Hide();
  WeaponInfoTrans.Hide();
  KillMonsterInfoTrans.Hide();
  ActivityCardInfoTrans.Hide();
}

// Both panels, as a kill does not say who was killed.
bool Window_PopoutInfo::PrepareMonster(const MiningGameData* cell) {
  // A null cell and an item without configuration both end as an empty config, and the panels keep
  // their former contents.
  const auto config =
      cell ? BagComponent::Instance()->GetItemConfig(cell->ItemId) : Optional<ItemInfo>();
  if (!config) {
    return false;
  }
  ShowMonsterModel(MonsterInfoTrans.Find("Figure"), config->ItemId);
  MonsterInfoTrans.Find<Text>("Name")->SetText(config->Name);
  MonsterInfoTrans.Find<Text>("Level")->SetText(Format("等级：{0}", cell->ItemNum));
  MonsterInfoTrans.Find<Text>("Tips")->SetText(config->Description);
  ShowMonsterModel(KillMonsterInfoTrans.Find("Figure"), config->ItemId);
  KillMonsterInfoTrans.Find("Figure").SetScale(MonsterScale(cell->ItemId));
  KillMonsterInfoTrans.Find<Text>("Name")->SetText(config->Name + " 已被击杀！");
  return true;
}

// Prepares without showing: the window is closed, and the figure and name wait in the kill panel
// for ShowKillMonsterInfo, which is given nothing but rewards.
void Window_PopoutInfo::SetMonsterData(const MiningGameData* cell) {
  Close();
  PrepareMonster(cell);
}

void Window_PopoutInfo::ShowNewMonster(const MiningGameData* cell) {
  HidePanels();
  // Removes the handler that a pickaxe announcement may have left, with which a tap would close
  // the window in mid-walk and lead to the wrong guide step.
  CloseBtn->OnClick.Clear();
  if (!PrepareMonster(cell)) {
    Close();
    return;
  }
  // An earlier showing may have left these visible. OnMonsterArrived brings back the shadow and
  // the two lamps, OnNextAction the rest.
  for (const char* part : {"Shadow", "1", "2", "Danger", "Name", "Level", "Tips"}) {
    MonsterInfoTrans.Find(part).Hide();
  }
  MonsterInfoTrans.Show();
  PlaySound("monsterin", 1);
  const Node figure = MonsterInfoTrans.Find("Figure");
  // A walk left over from an interrupted showing would otherwise pull at the figure along with the
  // new one.
  Tween::KillAll(figure);
  figure.SetLocalPosition(kMonsterOffScreen);
  figure.Get<Animator>()->Play("walk", Loop::Forever, kTrack);
  // From x 900 to 0 in 2 seconds is 450 units a second. The even speed suits the looping walk, and
  // y stays at -100.
  Tween::MoveX(figure, 0, kWalkSeconds)
      .Eased(Ease::Linear)
      .OnComplete(this, &Window_PopoutInfo::OnMonsterArrived);
}

void Window_PopoutInfo::OnMonsterArrived() {
  for (const char* part : {"1", "2", "Shadow"}) {
    MonsterInfoTrans.Find(part).Show();
  }
  const Node figure = MonsterInfoTrans.Find("Figure");
  // One attack, then idling on the same track. OnNextAction does not wait for this and runs
  // alongside.
  figure.Get<Animator>()->Play("attack", Loop::Once, kTrack).OnComplete([figure] {
    figure.Get<Animator>()->Play("idle", Loop::Forever, kTrack);
  });
  Start(OnNextAction());
}

// Start does not wait, so both lamps blink while this routine goes on. Counted from the arrival,
// the texts and the stamp come after 1 second and the close after 5.
Routine Window_PopoutInfo::OnNextAction() {
  Start(OnChangeColor(MonsterInfoTrans.Find<Image>("1")));
  Start(OnChangeColor(MonsterInfoTrans.Find<Image>("2")));
  co_await Seconds(kSecondsBeforeName);
  for (const char* part : {"Name", "Level", "Tips"}) {
    MonsterInfoTrans.Find(part).Show();
  }
  Stamp(MonsterInfoTrans.Find("Danger"), kDangerScale);
  co_await Seconds(kSecondsToReadName);
  CloseIntoGuide(kGuideStepOfMonster);
}

void Window_PopoutInfo::ShowKillMonsterInfo(const std::vector<ItemInfo>* rewards) {
  HidePanels();
  CloseBtn->OnClick.Clear();
  if (!rewards || rewards->empty()) {
    Close();
    return;
  }
  // The 2 seconds run from here, alongside the rewards. Those appear at 0, 0.5, 1 and 1.5 seconds,
  // so up to four are on show before the window closes.
  Start(OnAutoClose());
  PlaySound("monsterdead", 1);
  KillMonsterInfoTrans.Show();
  Start(OnShowKillMonsterInfo(*rewards));
}

// Takes the list by value because the routine goes on after its caller has returned; a reference
// would not keep the rewards alive across the waits.
Routine Window_PopoutInfo::OnShowKillMonsterInfo(std::vector<ItemInfo> rewards) {
  const Node knockOut = KillMonsterInfoTrans.Find("Figure/KO");
  knockOut.Hide();
  KillMonsterInfoTrans.Find<Animator>("Figure")
      ->Play("die", Loop::Once, kTrack)
      .OnComplete([knockOut] { Stamp(knockOut, kKnockOutScale); });

  const std::vector<Node> slots = NumberedChildren(KillMonsterInfoTrans.Find("Layout"));
  // All slots are hidden first, so a short list does not leave rewards of the previous kill on
  // show. Rewards beyond the last slot are not shown.
  for (const Node slot : slots) {
    slot.Hide();
  }
  for (size_t i = 0; i < std::min(slots.size(), rewards.size()); ++i) {
    ShowReward(slots[i], rewards[i].ItemId, rewards[i].Num, kRewardSlot);
    slots[i].Show();
    co_await Seconds(kSecondsBetweenRewards);
  }
}

void Window_PopoutInfo::ShowActivityCardInfo(const std::string& itemId) {
  HidePanels();
  // Text that is not a number becomes id 0 and has to pass the same test as other ids.
  const int id = ParseInt(itemId).value_or(0);
  if (!IsActivityCard(id)) {
    Close();
    return;
  }
  const ItemInfo config = *BagComponent::Instance()->GetItemConfig(id);
  ActivityCardInfoTrans.Find<Text>("Name")->SetText(config.Name);
  ActivityCardInfoTrans.Find<Text>("Tips")->SetText(config.Description);
  ShowItemIcon(ActivityCardInfoTrans.Find<Image>("Card"), id);
  ActivityCardInfoTrans.Show();
  SpinCard(ActivityCardInfoTrans.Find("Card"));
  OpensOnTap(ActivityCardInfoTrans.Find<Button>("GoToExchange"), WinEnum::Win_ActivityCard);
  Start(OnAutoClose());
}

void Window_PopoutInfo::ShowGetNewWeapon(const std::string& level) {
  HidePanels();
  const int wanted = ParseInt(level).value_or(0);
  const Optional<CannonMultipleInfo> pickaxe = MapHelper::GetCannonMultipleInfoByLevel(wanted);
  // Unreadable text has become 0 by now, so it closes the window just as a level without a pickaxe
  // does.
  if (wanted == 0 || !pickaxe) {
    Close();
    return;
  }
  ShowStageNotice(pickaxe->Level);
  PlaySound("fistgetitem", 1);
  WeaponInfoTrans.Find<Text>("Name")->SetText(Format("{0} 等级{1}", pickaxe->Name, pickaxe->Level));
  ShowPicture(WeaponInfoTrans.Find<Image>("Icon"), PickaxePicture(pickaxe->Level));
  WeaponInfoTrans.Show();
  // No timer closes this one. The tap that does so, and leads on to guide step 106, is attached a
  // second after the panel appears.
  After(kSecondsToAdmirePickaxe,
        [this] { OnSilentTap(CloseBtn, &Window_PopoutInfo::CloseIntoGuide, kGuideStepOfPickaxe); });
}

void Window_PopoutInfo::ShowStageNotice(int64_t level) {
  const Node notices = WeaponInfoTrans.Find("Lock");
  // Hidden up front, so a level that is not in the list, such as 500, shows no notice. Level 8,000
  // is the third entry, which switches Stage3 on, the other stages off and the whole group back
  // on.
  notices.Hide();
  for (size_t i = 0; i < std::size(kLevelsOfStageNotices); ++i) {
    const bool isThisOne = kLevelsOfStageNotices[i] == level;
    notices.Find(Format("Stage{0}", i + 1)).SetActive(isThisOne);
    if (isThisOne) {
      notices.Show();
    }
  }
}

Routine Window_PopoutInfo::OnAutoClose() {
  co_await Seconds(kSecondsBeforeClosing);
  Close();
}

void Window_PopoutInfo::CloseIntoGuide(int step) {
  Close();
  // If the player has left the lobby by then, the window closes and the guide step is dropped.
  if (IsOnScreen(ScreenViewEnum::Lobby)) {
    NoviceComponent::ShowNoviceStep(step);
  }
}

}  // namespace Tavrel::UI

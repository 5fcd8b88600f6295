/*
 * Runs the HUD's side of a world boss round, switched on and off by one message. Entering shows
 * the boss, its clocks, music and roars; leaving stops them and settles the boxes still lying
 * about. In between, each boss drop adds a box, announces rewards and redraws the health bar from
 * the shared boss component. BoxObjects lists the boxes not yet collected, and each box must leave
 * it as its node is destroyed.
 */
#include "battle/windows/world_boss_panel.h"

#include "battle/field/field_ids.h"
#include "battle/model/world_boss_component.h"
#include "core/text/date_time.h"
#include "engine/random.h"
#include "proto/game/battle.h"
#include "proto/game/player.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr double kSecondsBetweenRoars = 20;
constexpr double kSecondsOfHelp = 5;
constexpr int kPercentPerReward = 10;
constexpr float kBoxScale = 0.8f;
constexpr int kBoxScatterX = 200;
constexpr int kBoxScatterY = 300;

constexpr std::string_view kShownInRound[] = {"Boss", "Boss/HelpBtn", "MidLeft/RankInfo"};
constexpr std::string_view kHiddenInRound[] = {"MidRight/BingDongBtn", "MidLeft/Btn1",
                                               "MidLeft/Btn2", "MidLeft/Btn3"};

std::string_view NameOf(int bossId) {
  // An id outside the range becomes 0 and gets the default name, the same as number 3.
  switch (PlaneIds::kWorldBosses.Contains(bossId) ? PlaneIds::kWorldBosses.NumberOf(bossId) : 0) {
    case 1:
      return "深渊恐惧Lv???";
    case 2:
      return "奥西里斯Lv???";
    default:
      return "哈迪斯Lv???";
  }
}

void ShowFirst(const std::vector<ItemInfo>& items, ItemGetComponent::Source source) {
  if (!items.empty()) {
    ItemGetComponent::Instance()->ShowItemGet(items.front().ItemId, items.front().Num, source);
  }
}

}  // namespace

void WorldBossPanel::Init() {
  Listen(Msg::ChangeBossRound, &WorldBossPanel::OnChangeBossRound);
  Listen(Msg::BossDrop, &WorldBossPanel::OnBossDrop);
  Listen(Msg::WorldBossHpUpdate, &WorldBossPanel::RefreshBossUI);
  OnSilentTap(btnBossHelp, &WorldBossPanel::ToggleHelp);
}

void WorldBossPanel::OnChangeBossRound(bool isOn) {
  WorldBossComponent::Instance()->IsInBoss = isOn;
  for (const std::string_view path : kShownInRound) {
    Find(path).SetActive(isOn);
  }
  for (const std::string_view path : kHiddenInRound) {
    Find(path).SetActive(!isOn);
  }
  help.Hide();
  // Done on the way in as well as out, so a second "on" in a row doesn't leave two voices roaring.
  voiceLoop.Stop();
  if (isOn) {
    EnterRound();
  } else {
    LeaveRound();
  }
}

void WorldBossPanel::EnterRound() {
  const int bossId = WorldBossComponent::Instance()->BossId;
  // Boxes from an earlier round go without a notice here, since the sum is ignored; only
  // LeaveRound announces it.
  RemoveBoxes();
  SetBossUI();
  SwitchMusic(Format("{0}bgm", bossId));
  voiceLoop = WhileOpen(OnShowAudio(Format("boss{0}", bossId)));
  Send(Actor_GetRank{});
}

void WorldBossPanel::LeaveRound() {
  totalClock.Stop();
  roundClock.Stop();
  SwitchMusic("gamebgm");
  // Whatever was left lying is announced as a single amount of gold, and nothing is shown if that
  // is 0.
  if (const int64_t uncollected = RemoveBoxes(); uncollected > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, uncollected);
  }
}

void WorldBossPanel::SwitchMusic(std::string name) {
  // While inactive the panel neither plays nor renames the track, so StopMusic still aims at the
  // one that was really started.
  if (Transform().IsActive()) {
    music = std::move(name);
    PlayMusic(music);
  }
}

void WorldBossPanel::StopMusic() const {
  ZoModel::SoundComponent::Instance()->Stop("Prefabs/Audio/" + music);
}

Routine WorldBossPanel::OnShowAudio(std::string voice) {
  // Has no end of its own: it lasts until voiceLoop is stopped or the window closes.
  while (true) {
    PlaySound(voice, 1);
    co_await Seconds(kSecondsBetweenRoars);
  }
}

void WorldBossPanel::SetBossUI() {
  const Ref<WorldBossComponent> boss = WorldBossComponent::Instance();
  bossName->SetText(NameOf(boss->BossId));
  // The icons' nodes are named after the boss ids, so each id in the range needs one.
  for (int id = PlaneIds::kWorldBosses.first; id <= PlaneIds::kWorldBosses.last; ++id) {
    BossTrans.Find(Format("Icon/{0}", id)).SetActive(id == boss->BossId);
  }
  totalClock.Start(boss->TotalCountDownTime,
                   {this, [this](int64_t left) { totalTime->SetText(DurationInWords(left)); }});
  roundClock.Start(boss->RoundCountDownTime,
                   {this, [this](int64_t left) { roundTime->SetText(ToText(left)); }});
  RefreshBossUI();
}

void WorldBossPanel::RefreshBossUI() {
  const Ref<WorldBossComponent> boss = WorldBossComponent::Instance();
  const float share = ShareOf(boss->CurrentHp, boss->MaxHp);
  hpBar->SetValue(share);
  hpLabel->SetText(Fixed(share * 100, 2) + "%");
  // One reward for each full tenth lost. With 75.5% left the share is cut to 75, 25 is gone and 2
  // rewards are won, so the third is marked as current. At full health none is won and the first
  // is current.
  const int won = (100 - static_cast<int>(share * 100)) / kPercentPerReward;
  int number = 0;
  for (const Node reward : NumberedChildren(BossTrans.Find("Reward/List"))) {
    ++number;
    reward.Find("HasGet").SetActive(number <= won);
    reward.Find("UnGet").SetActive(number > won);
    reward.Find("UnGet/Current").SetActive(number == won + 1);
  }
}

void WorldBossPanel::ToggleHelp() {
  // Without this, the timer of an earlier tap could hide help that has just been opened again. A
  // timer set while closing does no harm, as it hides what is hidden.
  helpTimer.Stop();
  help.SetActive(!help.IsActiveSelf());
  helpTimer = After(kSecondsOfHelp, [this] { help.Hide(); });
}

void WorldBossPanel::OnBossDrop(const Actor_AttackMonster& verdict) {
  // Of each of the three lists only the first item is used.
  if (!verdict.DropItems.empty()) {
    DropABox(verdict.DropItems.front());
  }
  ShowFirst(verdict.PercentDropItems, ItemGetComponent::Source::BossShare);
  ShowFirst(verdict.KillDropItems, ItemGetComponent::Source::BossKill);
  // Damage may have moved the ranking, so it is asked for again after each drop.
  Send(Actor_GetRank{});
  RefreshBossUI();
}

void WorldBossPanel::DropABox(const ItemInfo& item) {
  const Node box = boxTemplate.Clone(boxTemplate.Parent());
  const Vec2 scatter{static_cast<float>(Random::Range(-kBoxScatterX, kBoxScatterX)),
                     static_cast<float>(Random::Range(-kBoxScatterY, kBoxScatterY))};
  box.SetName(ToText(item.Num));
  box.SetScale(kBoxScale);
  // Scatters the boxes around the template, up to 200 to either side and 300 up or down, so that
  // they don't pile up on one spot.
  box.SetLocalPosition(boxTemplate.LocalPosition() + scatter);
  box.Show();
  OnSilentTap(box.Get<Button>(), &WorldBossPanel::Collect, box, item.ItemId, item.Num);
  // Kept with its count, so that RemoveBoxes can add up and destroy what nobody tapped.
  BoxObjects.push_back({box, item.Num});
}

void WorldBossPanel::Collect(Node box, int64_t itemId, int64_t count) {
  // Taken off the list before the node is destroyed, or RemoveBoxes would count the box a second
  // time and destroy it again.
  std::erase_if(BoxObjects, [box](const DropBox& lying) { return lying.node == box; });
  ItemGetComponent::Instance()->ShowItemGet(itemId, count);
  box.Hide();
  box.Destroy();
}

int64_t WorldBossPanel::RemoveBoxes() {
  int64_t held = 0;
  // Empties the list and walks its old contents in one go, so a second call finds nothing and
  // returns 0.
  for (const DropBox& box : std::exchange(BoxObjects, {})) {
    // Stops at the type's limit instead of overflowing.
    held = SaturatingAdd(held, box.count);
    box.node.Destroy();
  }
  return held;
}

}  // namespace ZoHotfix

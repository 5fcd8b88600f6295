/*
 * Runs the display of the monster-hero mode from what the server sends. ShowMonsters takes over a
 * new monster and its boss clock, OnVerdict then moves the health bar and the boss progress, and
 * FollowMonster keeps the name and the bar at the monster. Items are requested by UseItem, but
 * their effects start in OnUseItem when the answer comes. Whether GameBossTrans is active is the
 * shared sign that a boss stands, so it must be set before ShowBossProgress is called.
 */
#include "battle/windows/heroes/window_main.h"

#include "account/model/bag_component.h"
#include "battle/model/map_helper.h"
#include "battle/windows/heroes/menu.h"
#include "core/text/date_time.h"
#include "proto/common/items.h"
#include "proto/game/battle.h"

namespace ZoHotfix {
namespace {

// Of the refresh, of rage and of the freeze. Each then shows 0 for one second more.
constexpr int kCoolDownSeconds = 30;
// The tick sounds at 10 and at each second down to 0, so a full countdown ticks eleven times.
constexpr int kFirstTickingSecond = 10;
constexpr float kTickVolume = 0.8f;
constexpr int64_t kMultipleWhenNoneEquipped = 10;
constexpr std::string_view kNoBossProgress = "请先点杀怪物获取进度";
constexpr std::string_view kBossStanding = "BOSS挑战中";
// From the monster, in world units.
constexpr Vec2 kNameOffset{0, -0.4f};
constexpr Vec2 kHpBarOffset{0, 2.5f};

// One row of the item table: the item to count and send, where its button is, and what to say when
// the bag holds none. An empty offer means that the tip is all the player gets.
struct ItemButton {
  int itemId;
  std::string_view path;
  std::string_view lackTip;
  // Has the card shop offer the item.
  std::optional<WinMsg> offer;
};

constexpr ItemButton kItemButtons[] = {
    {ItemIdType::FrenzyCard, "Function/FrenzyButton", "道具不足，请兑换后使用", WinMsg::FrenzyCard},
    {ItemIdType::FreezeCard, "Function/FrozenButton", "道具不足，请兑换后使用", WinMsg::FreezeCard},
    {HeroMenu::kHolySword, "Function/BoomButton", "道具不足，无法使用圣剑！", {}},
    {ItemIdType::BossToken, "Function/BossButton", "道具不足，无法使用召唤BOSS！", {}},
};

constexpr std::pair<std::string_view, WinEnum> kMenuButtons[] = {
    {"Menu/Battery", WinEnum::Win_Battery},
    {"Menu/Pocket", WinEnum::Win_Pocket},
    {"Menu/CannonMultiple", WinEnum::Win_CannonMultiple},
};

void UseItem(const ItemButton& item) {
  if (BagComponent::Instance()->GetItemNumByItemId(item.itemId) > 0) {
    // The count is not lowered here. It changes on the buttons when the bag's data arrives.
    Send(Actor_UseItem{.ItemId = item.itemId, .Num = 1});
    return;
  }
  ShowTips(item.lackTip);
  if (item.offer) {
    OpenWindow(WinEnum::Win_BuyItem, *item.offer, item.itemId);
  }
}

}  // namespace

void Window_Main::Init() {
  OnTap(FlushButton, &Window_Main::RequestRefresh);
  OnTap(BossAttackButton, [] { Send(Actor_AttackBossMonster{}); });
  for (const ItemButton& item : kItemButtons) {
    OnTap(Find<Button>(item.path), &UseItem, item);
  }
  for (const auto& [path, window] : kMenuButtons) {
    OnTap(Find<Button>(path), &HeroMenu::ChangeWindow, window);
  }
  Listen(Msg::AutoRefreshMonster, &Window_Main::ShowMonsters);
  Listen(Msg::ManualRefreshMonster, &Window_Main::ShowMonsters);
  Listen(Msg::RefreshUI, &Window_Main::FollowMonster);
  Listen(Msg::BatteryOrCannonChange, &Window_Main::ShowReward);
  // The battle model marks the equipped multiple before any window hears of it.
  Listen(Msg::EquipCannonMultiple, &Window_Main::ShowReward);
  Listen(Msg::AllBagInfo, [this] {
    Console::Info("收到背包消息");
    ShowItemCounts();
  });
  Listen(&Window_Main::OnUseItem);
  Listen(&Window_Main::OnVerdict);
}

void Window_Main::Open() {
  AWindow::Open();
  bossProgress = 0;
  ShowBossProgress();
  ShowItemCounts();
}

void Window_Main::Close() {
  AWindow::Close();
  // The boss clock runs under WhileOpen and may not get to hide the boss itself. If it stayed
  // active, the next Open would still say that a boss is standing.
  GameBossTrans.Hide();
}

// While a boss stands, the kills towards the next one do not matter yet.
void Window_Main::ShowBossProgress() {
  BossImagePercent->fillAmount = ShareOf(bossProgress, 100);
  if (GameBossTrans.IsActiveSelf()) {
    BossActionPercent->SetText(kBossStanding);
  } else if (bossProgress == 0) {
    BossActionPercent->SetText(kNoBossProgress);
  } else {
    BossActionPercent->SetText(bossProgress == 100 ? "挑战BOSS"
                                                   : Format("BOSS进度 {0}%", bossProgress));
  }
}

void Window_Main::ShowMonsters(const std::vector<Monster>& records) {
  if (!IsOpen()) {
    return;
  }
  // An empty list refills the health bar too, but leaves the monster, the reward and the boss as
  // they were.
  MonsterHpImagebar->fillAmount = 1;
  if (records.empty()) {
    return;
  }
  const Monster& monster = records.back();
  monsterId = monster.MonsterId;
  fullHp = monster.HP;
  MonsterLevel = monster.Level;
  // The reward is computed from MonsterLevel, so this has to follow the assignment above.
  ShowReward();
  MonsterNameText->SetText(monster.Name);
  GameBossTrans.SetActive(monster.IsBoos);
  // The old clock must stop before LiveTime is set anew. Two clocks would both count the same
  // field down, at twice the pace.
  bossClock.Stop();
  if (monster.IsBoos) {
    LiveTime = monster.LiveTime;
    bossClock = WhileOpen(CountBossDown());
  }
  ShowBossProgress();
}

void Window_Main::ShowReward() {
  const auto equipped = MapHelper::GetEquipedCannonMultipleInfo();
  // Three heroes in battle against a level 4 monster make 12, which a multiple of 100 turns into
  // 1200. With nothing equipped the factor is 10, and the result is 120. The first product is
  // widened to 64 bits, and the second stops at the limit instead of wrapping.
  const int64_t stakes = int64_t{MapHelper::GetInBattleCount()} * MonsterLevel;
  GoldRewardText->SetText(
      ToText(SaturatingMultiply(stakes, equipped ? equipped->Level : kMultipleWhenNoneEquipped)));
}

void Window_Main::FollowMonster(Node monster) {
  NameInfoTrans.SetWorldPosition(monster.WorldPosition() + kNameOffset);
  HpBarInfoTrans.SetWorldPosition(monster.WorldPosition() + kHpBarOffset);
}

void Window_Main::OnVerdict(const Actor_AttackMonster& verdict) {
  // A late verdict on an earlier monster is dropped, as its health would otherwise be measured
  // against the new monster's fullHp.
  if (!IsOpen() || verdict.Error != 0 || verdict.MonsterId != monsterId) {
    return;
  }
  MonsterHpImagebar->fillAmount = ShareOf(verdict.MonsterHp, fullHp);
  // The verdict carries a fraction: 0.376 becomes 37.6 and is rounded to 38. Whatever arrives, the
  // result stays within 0 and 100, and exactly 100 is what switches the caption to the challenge.
  bossProgress = std::clamp(Saturate<int>(std::round(verdict.BossActionPercent * 100)), 0, 100);
  ShowBossProgress();
}

Routine Window_Main::CountBossDown() {
  // The count lives in the field and not in a local, so that a freeze can add seconds while this
  // waits. Starting from 3 it shows 3, 2, 1 and 0 for a second each, and the boss is hidden after
  // four seconds.
  for (; LiveTime >= 0; --LiveTime) {
    if (LiveTime <= kFirstTickingSecond) {
      PlaySound("time", kTickVolume);
    }
    BossTimeText->SetText(ToText(LiveTime));
    co_await Seconds(1);
  }
  GameBossTrans.Hide();
  ShowBossProgress();
}

void Window_Main::ShowItemCounts() {
  for (const ItemButton& item : kItemButtons) {
    Find(item.path).Find<Text>("Num")->SetText(
        ToText(BagComponent::Instance()->GetItemNumByItemId(item.itemId)));
  }
}

void Window_Main::OnUseItem(const Actor_UseItem& answer) {
  // Elsewhere the answer is the bag's, the cave's or the plane battle's.
  if (!IsOpen()) {
    return;
  }
  ShowTips(answer.Message);
  if (answer.Error != 0) {
    return;
  }
  if (answer.ItemId == ItemIdType::FrenzyCard) {
    StartCoolDown(rageCoolDown, KuangBaoCoolDown);
  } else if (answer.ItemId == ItemIdType::FreezeCard) {
    // The running clock picks the extra seconds up at its next step. Without a boss they have no
    // effect, since the next boss sets LiveTime afresh.
    LiveTime += Saturate<int>(answer.Value);
    StartCoolDown(freezeCoolDown, BingDongCoolDown);
  }
  BagComponent::GetBagInfos();
}

void Window_Main::StartCoolDown(Countdown& countdown, Node shade) {
  const auto show = [shade](int64_t left) {
    shade.SetActive(left > 0);
    // At 31 left the text reads 30 and the shade is full. At 1 left it reads 0 and is empty but
    // still visible, and at 0 left the shade is hidden.
    shade.Get<Image>()->fillAmount = ShareOf(left - 1, kCoolDownSeconds);
    shade.Find<Text>("Time")->SetText(ToText(left - 1));
  };
  countdown.Start(kCoolDownSeconds + 1, {this, show});
}

void Window_Main::RequestRefresh() {
  // This cool-down starts with the tap and not with the answer, so further taps send nothing while
  // it runs. The items differ: theirs start in OnUseItem, once the server has accepted.
  if (refreshCoolDown.IsRunning()) {
    ShowTips("还找到新的怪物，稍后在试哦~");
    return;
  }
  Send(Actor_ManualRefreshMonster{});
  const auto show = [this](int64_t left) {
    FlushCoolDownTimeText->SetText(left > 0 ? DurationWithColons(left - 1, FirstUnit::Minutes)
                                            : "");
  };
  refreshCoolDown.Start(kCoolDownSeconds + 1, {this, show});
}

}  // namespace ZoHotfix

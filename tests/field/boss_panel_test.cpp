/*
 * Plays world boss rounds against the test server and reads the outcome off the HUD: its labels,
 * icons, music and reward popup. StartRound lets the server open a round and waits for the panel,
 * after which a test either lets the round run or pushes single messages to fix the numbers.
 * Rewards won are counted from the marks in the panel's own list, so a check sees what a player
 * would. The rank test pushes its message before and after StartRound, as the same data must show
 * only while a boss is up.
 */
#include <gmock/gmock.h>

#include "battle/model/world_boss_component.h"
#include "engine/widgets/text.h"
#include "hud_test.h"
#include "proto/game/player.h"
#include "standin/features/bosses.h"
#include "ui/services/sound_component.h"

namespace ZoHotfix {
namespace {

class BossPanel : public HudTest {
 protected:
  void StartRound(int number) {
    // Rounds count from 1 and boss ids from 1000: round 1 brings boss 1000 and round 3 brings boss
    // 1002, which the music names and rank entries below rely on.
    Server::StartWorldBoss(Me(), number);
    Wait(4.3);
  }

  int RewardsWon() const {
    return static_cast<int>(
        std::ranges::count_if(Find(Hud("Boss/Reward/List")).Children(),
                              [](Node reward) { return reward.Find("HasGet").IsActive(); }));
  }

  static void Drop(int64_t gold) {
    Publish(Msg::BossDrop, Actor_AttackMonster{.DropItems = {{.ItemId = 1, .Num = gold}}});
  }

  // Searches depth first and stops at an inactive node, so text under a hidden parent does not
  // count. The amount has to end the text; a sign or label may stand before it.
  static bool PopupShows(std::string_view amount, Node node = Node::FindInScene("Window_Get")) {
    const Ref<Text> text = node.TryGet<Text>();
    return node.IsActive() && ((text && text->GetText().ends_with(amount)) ||
                               std::ranges::any_of(node.Children(), [&](Node child) {
                                 return PopupShows(amount, child);
                               }));
  }

  static bool IsPlaying(const std::string& music) {
    // A source that does not exist counts as silence, so a negative check holds for music that was
    // stopped and for music that was unloaded.
    const auto sound = SoundComponent::Instance()->GetAudioSource("Prefabs/Audio/" + music);
    return sound && sound->audio->IsPlaying();
  }
};

TEST_F(BossPanel, AWholeRound) {
  StartRound(2);
  EXPECT_EQ(Label("Boss/Hp/Name"), "奥西里斯Lv???");
  // The countdown starts near 7200 seconds; with the 4.3 seconds of StartRound gone it reads one
  // hour and 59 minutes.
  EXPECT_THAT(Label("Boss/Icon/TotalTime/Time"), testing::StartsWith("1时59分"));
  EXPECT_FALSE(Shows("MidLeft/Btn1") || Shows("MidRight/BingDongBtn") || Shows("NewUserActivity"));
  EXPECT_TRUE(IsPlaying("1001bgm"));
  EXPECT_EQ(Label("MidLeft/RankInfo/Self/Seat/Text"), "13");

  Press("MidRight/KuangBaoBtn");
  Press("MidRight/QiSheBtn");
  ASSERT_TRUE(WaitUntil([&] { return RewardsWon() == 6; }, 30));
  Wait(0.2);
  CloseWindow(WinEnum::Win_Get);
  Snapshot("Window_Game-boss");
  Tap(Hud("MidLeft/RankInfo/RankBtn"));
  Tap(Hud("Boss/HelpBtn"));
  Snapshot("Window_Game-ranks");
  EXPECT_EQ(Label("MidLeft/RankInfo/RewardText"), "88万");
  EXPECT_NE(Label("MidLeft/RankInfo/Self/Text"), "0");

  ASSERT_TRUE(WaitUntil([&] { return !Shows("Boss"); }, 30));
  Wait(0.1);
  EXPECT_TRUE(Shows("MidLeft/Btn1") && Shows("MidRight/BingDongBtn") && Shows("NewUserActivity"));
  EXPECT_EQ(Find(Hud("Boss/Box")).ChildCount(), 1);
  EXPECT_TRUE(IsPlaying("gamebgm"));
}

TEST_F(BossPanel, ARewardOpensWithEachTenthOfTheHitPoints) {
  StartRound(1);
  // Shares are thousandths of the maximum: 899 of 1000 is 89.90%, just past the first tenth, so
  // one reward is open, while 950 has not reached it. With kUnit the hit points run to 10^13, far
  // beyond 32 bits.
  const std::tuple<int64_t, const char*, int> cases[] = {
      {950, "95.00%", 0}, {899, "89.90%", 1}, {0, "0.00%", 10}};
  for (const auto& [share, text, won] : cases) {
    constexpr int64_t kUnit = 10'000'000'000;
    Push(
        Actor_WorldBossHpUpdate{.BossId = 1000, .CurrentHp = share * kUnit, .MaxHp = 1000 * kUnit});
    EXPECT_EQ(Label("Boss/Hp/Value"), text);
    EXPECT_EQ(RewardsWon(), won);
  }
}

TEST_F(BossPanel, BoxesAreTappedOrPaidOutOnLeaving) {
  StartRound(1);
  Drop(700);
  // A box's node is named after its gold, so the drop of 700 is found under that number.
  Press("Boss/Box/700");
  EXPECT_TRUE(PopupShows("700"));
  CloseWindow(WinEnum::Win_Get);

  // Neither box is tapped, so leaving pays both in one popup: 500 + 300 = 800.
  Drop(500);
  Drop(300);
  LeaveByMenu();
  EXPECT_TRUE(PopupShows("800"));
  EXPECT_TRUE(IsPlaying("lobbybgm"));
  EXPECT_FALSE(IsPlaying("1000bgm"));
}

TEST_F(BossPanel, RanksAreThoseOfThisBossAndMayBeShort) {
  // The entries are out of order and one belongs to boss 1000. For boss 1002 the row with Index 1
  // must come first, 1,234,567 shortened to 123.46万, and the larger damage done to the other boss
  // must not appear in either row. SelfBossIndex has one entry although the third boss is up.
  const Actor_GetRank ranks{.SelfName = "me",
                            .Boss = {{.CurrencyType = 1002, .Index = 2, .Damage = 10'000},
                                     {.CurrencyType = 1000, .Index = 1, .Damage = 9'999'999},
                                     {.CurrencyType = 1002, .Index = 1, .Damage = 1'234'567}},
                            .SelfBossIndex = {7}};
  // No boss is up yet, so this push must leave the panel's own row empty.
  Push(ranks);
  EXPECT_EQ(Label("MidLeft/RankInfo/Self/Name"), "");

  StartRound(3);
  Push(ranks);
  EXPECT_EQ(Label("MidLeft/RankInfo/ScrollView/Viewport/Content/0/Text"), "123.46万");
  EXPECT_EQ(Label("MidLeft/RankInfo/ScrollView/Viewport/Content/1/Text"), "10000");
  EXPECT_EQ(Label("MidLeft/RankInfo/Self/Name"), "me");
}

}  // namespace
}  // namespace ZoHotfix

/*
 * Checks the small services that many windows share: tips, flying icons, merged rewards, sounds
 * and countdowns. Most of the tests turn on timing, so their waits are chosen to fall just before
 * or just after the moment at which a wrong timer would show.
 */
#include "engine/audio/audio.h"
#include "game_support/game_test.h"
#include "proto/common/records.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_get_component.h"
#include "ui/services/sound_component.h"
#include "ui/services/tips.h"
#include "ui/widgets/countdown.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using Services = Testing::GameTest;

int CountShown(Node parent, std::string_view name) {
  // The parent itself is counted too, not just the nodes below it.
  int count = parent.IsActive() && parent.Name() == name ? 1 : 0;
  for (const Node child : parent.Children()) {
    count += CountShown(child, name);
  }
  return count;
}

TEST_F(Services, AReclaimedTipLivesItsFullTime) {
  constexpr int kPoolCapacity = 30;
  for (int i = 0; i < kPoolCapacity; ++i) {
    ShowTips("old");
  }
  // The new tip takes over a pooled one that is 2 seconds old. Had it kept the old timer, it would
  // be gone long before the 2.9 seconds below; 3.1 seconds after its start it must be.
  Wait(2);
  ShowTips("new");
  Wait(2.9);
  EXPECT_EQ(Find("Window_Flying/Center").ChildCount(), 1);
  EXPECT_EQ(TextOf("Window_Flying/Center/FlyingTextItem/Text"), "new");
  EXPECT_GT(Find("Window_Flying/Center/FlyingTextItem").LocalPosition().y, 70);
  Wait(0.2);
  EXPECT_EQ(Find("Window_Flying/Center").ChildCount(), 0);
}

TEST_F(Services, IconsFlyToTheirTargetAndAtMostElevenItemsDo) {
  const Ref<FlyingComponent> flying = FlyingComponent::Instance();
  flying->ShowCoins({}, 3);
  Wait(0.2);
  EXPECT_EQ(CountShown(flying->ViewObject, "gold"), 0);

  flying->CoinTrans = flying->BagTrans = Node::Create("Counter");
  flying->CoinTrans.SetWorldPosition({2, 6});
  flying->ShowCoins({}, 1);
  flying->ShowItemDrops({}, std::vector<ItemInfo>(15, {.ItemId = 1}));
  Wait(0.49);
  EXPECT_NEAR(Find("gold").WorldPosition().y, 6, 0.1);
  // 0.49 + 0.54 = 1.03 seconds after the start no item may be left.
  Wait(0.54);
  EXPECT_EQ(CountShown(flying->ViewObject, "item"), 0);
}

TEST_F(Services, RewardsOfOneItemAddUpInSixtyFourBits) {
  // 3,000,000,000 + 50 does not fit a signed 32-bit integer. The pair {3} has no count and leaves
  // no entry.
  EXPECT_EQ(MergeRewards(RewardPairs{{1, 3'000'000'000}, {6, 2}, {1, 50}, {3}}),
            (RewardMap{{1, 3'000'000'050}, {6, 2}}));
}

TEST_F(Services, MuteSwitchesApplyAtOnceAndOutliveTheRun) {
  PlayClick();
  Wait(0.1);
  EXPECT_FLOAT_EQ(Audio::PlayedSilently().back().volume, 0.48f);
  SoundComponent::Instance()->SetMuted(SoundType::Sound, true);
  EXPECT_TRUE(
      SoundComponent::Instance()->GetAudioSource("Templates/Audio/click")->audio->IsMuted());

  Restart();
  EXPECT_TRUE(SoundComponent::Instance()->IsMuted(SoundType::Sound));
  EXPECT_FALSE(SoundComponent::Instance()->IsMuted(SoundType::Music));
}

TEST_F(Services, OfTwoMusicsAskedForWhileLoadingOnlyTheLaterPlays) {
  PlayMusic("click");
  // No time passes between the two calls, so the first music is still loading when the second is
  // asked for.
  PlayMusic("lobbybgm");
  Wait(0.2);
  EXPECT_THAT(Audio::PlayedSilently(), ElementsAre(testing::Field(&Audio::PlayedSound::name,
                                                                  testing::HasSubstr("lobbybgm"))));
}

TEST_F(Services, ACountdownThatIsStartedAgainKeepsOnePace) {
  Countdown countdown;
  std::vector<int64_t> shown;
  const auto show = [&](int64_t left) { shown.push_back(left); };
  countdown.Start(60, show, [&] { shown.push_back(-2); });
  Wait(1.5);
  // The first countdown has shown 60 and 59 by now. If its timer lived on, a 58 would turn up half
  // a second later, and -2 marks its end, which must not come.
  countdown.Start(2, show, [&] { shown.push_back(-1); });
  Wait(2);
  EXPECT_THAT(shown, ElementsAre(60, 59, 2, 1, 0, -1));
}

}  // namespace
}  // namespace ZoHotfix

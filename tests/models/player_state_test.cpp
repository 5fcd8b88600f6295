/*
 * Feeds the player-side models by publishing bus messages or by writing to their own lists, then
 * reads the result back through their getters. The models are reached through Instance() or static
 * helpers, so a message builds on what earlier lines of the same test left behind, and the order
 * of the lines matters. Only the test of the equipped multiple logs in and takes pushes from the
 * server side, and it has to wait for them to arrive.
 */
#include "account/model/bag_component.h"
#include "account/model/user_component.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "game_support/game_test.h"
#include "proto/game/player.h"
#include "proto/game/weapons.h"
#include "shop/model/red_packet_component.h"

namespace ZoHotfix {
namespace {

class PlayerStateTest : public Testing::GameTest {
 protected:
  // Replaces the whole user without a server: fields that are not named take their defaults, and
  // balances published earlier are gone.
  static void LogInAs(User user) { UserComponent::Instance()->User = std::move(user); }

  // Whether asking for the step showed it.
  static bool Shows(int step) {
    // The step is read before and after, because the second reading alone cannot tell a step shown
    // now from one recorded earlier.
    const bool wasShown = NoviceComponent::HasNovieStep(step);
    NoviceComponent::ShowNoviceStep(step);
    return !wasShown && NoviceComponent::HasNovieStep(step);
  }
};

TEST_F(PlayerStateTest, CurrenciesComeFromTheUserAndOtherCountsFromTheBag) {
  const auto bag = BagComponent::Instance();
  // Without a user the 9 has nowhere to go, and the getter answers 0 instead of failing.
  Publish(Msg::UpdateGold, Actor_UpdateUserGold{.AllGold = 9});
  EXPECT_EQ(bag->GetItemNumByItemId(ItemIdType::Gold), 0);

  LogInAs({.Gold = 1, .RedDiamond = 2, .Pearl = 3});
  // The push carries the new total, so 60 replaces the 3; adding would give 63.
  Publish(Msg::UpdatePearl, Actor_UpdateUserPearl{.AllPearl = 60});
  // Item 101 comes twice and the first entry counts, neither the last nor the sum. Its number is
  // 2^32 + 1, which would shrink to 1 if any step on the way held it in 32 bits.
  Publish(Msg::AllBagInfo, std::vector<ItemInfo>{{.ItemId = 6, .Num = 1},
                                                 {.ItemId = 101, .Num = 4'294'967'297},
                                                 {.ItemId = 101, .Num = 2}});
  EXPECT_EQ(bag->GetItemNumByItemId(ItemIdType::Pearl), 60);
  EXPECT_EQ(bag->GetItemNumByItemId(101), 4'294'967'297);
  EXPECT_EQ(bag->GetItemNumByItemId(102), 0);
  EXPECT_EQ(bag->GetItemName(101), "未知道具");
}

TEST_F(PlayerStateTest, TheHighestUnlockedMultipleFallsBackOnTheFirst) {
  // An empty list gives an empty result, so callers have to test it before they dereference it.
  EXPECT_FALSE(MapHelper::CannonMultipleMaxUnloCkInfo());
  // A reference to the model's own list: what is assigned or appended here is what the next call
  // searches.
  auto& multiples = MapHelper::CannonMultipleInfos();
  multiples = {{.Level = 10}, {.Level = 50}};
  // Nothing is unlocked yet, so the first entry is the answer and not the highest, 50.
  EXPECT_EQ(MapHelper::CannonMultipleMaxUnloCkInfo()->Level, 10);
  // Level 30 now beats the locked 50. Of two unlocked entries with the same level the earlier one
  // has to win.
  multiples.push_back({.Level = 30, .IsUnLock = true, .Name = "earlier"});
  multiples.push_back({.Level = 30, .IsUnLock = true, .Name = "later"});
  EXPECT_EQ(MapHelper::CannonMultipleMaxUnloCkInfo()->Name, "earlier");
}

// The listener comes before every window, so it would have found the old pickaxe equipped had a
// window rather than the model marked the new one.
TEST_F(PlayerStateTest, AnEquippedMultipleIsMarkedBeforeAnyWindowHearsOfIt) {
  std::vector<int> seen;
  // Looks the multiple up in the model at the moment of the message, so an entry equals the new id
  // only if the model was marked first.
  Listen(Msg::EquipCannonMultiple,
         [&seen] { seen.push_back(MapHelper::GetEquipedCannonMultipleInfo()->CannonMultipleId); });
  LogIn();
  const std::vector<CannonMultipleInfo>& multiples = MapHelper::CannonMultipleInfos();
  const auto other = std::ranges::find_if(
      multiples, [](const CannonMultipleInfo& one) { return one.IsUnLock && !one.IsEquip; });
  // Stops here when the account has no second unlocked multiple, as the next line would
  // dereference the end.
  ASSERT_NE(other, multiples.end());
  const int id = other->CannonMultipleId;

  Me().Push(Actor_CannonMultipleEquip{.CannonMultipleId = id});
  // The refusal still raises the message, hence two entries in the list, but the second finds the
  // old id and not id + 1.
  Me().Push(Actor_CannonMultipleEquip{.Error = 1, .Message = "未解锁", .CannonMultipleId = id + 1});
  Wait(0.1);
  EXPECT_THAT(seen, testing::ElementsAre(id, id)) << "a refusal changes nothing";
}

TEST_F(PlayerStateTest, RedPacketsCountTheAttacksToTheNextTier) {
  const auto packets = RedPacketComponent::Instance();
  const auto reach = [](int harm) {
    Publish(
        Msg::RedPocketProgress,
        Actor_GetRedPocketProgress{.RedPocketConfig = {{1000}, {2000}, {5000}}, .UserHarm = harm});
  };
  // No tiers have arrived yet, so there is nothing to count towards.
  EXPECT_EQ(packets->GetNeedAttackCount(), 0);
  reach(400);
  // With no multiple equipped an attack counts as one harm: 1000 - 400 = 600.
  EXPECT_EQ(packets->GetNeedAttackCount(), 600) << "without a multiple";

  MapHelper::CannonMultipleInfos() = {{.Level = 5, .IsEquip = true}};
  // Two of the three batteries are in battle, so an attack at level 5 does 2 * 5 = 10 harm.
  MapHelper::BatteryInfos() = {{.IsInBattle = true}, {}, {.IsInBattle = true}};
  // Tier is the index of the last one reached, or -1. At 995 the missing 5 harm still take a whole
  // attack, so the division rounds up. Exactly 1000 reaches tier 0 and leaves 1000 / 10 = 100
  // attacks to the next, and past the last tier none are left.
  const struct {
    int harm, tier, attacks;
  } cases[] = {{0, -1, 100}, {990, -1, 1}, {995, -1, 1}, {1000, 0, 100}, {9000, 2, 0}};
  for (const auto& [harm, tier, attacks] : cases) {
    reach(harm);
    EXPECT_EQ(packets->GetCanGetRedPacketIndex(), tier) << harm;
    EXPECT_EQ(packets->GetNeedAttackCount(), attacks) << harm;
  }
}

TEST_F(PlayerStateTest, ShotsCountUpToTheVipLevelsCap) {
  LogInAs({.VIP = 3});
  // One short of the cap for this level: the first shot reaches it and the second must not pass
  // it.
  Publish(Msg::RedPocketProgressEx, Actor_GetRedPocketProgressEx{.TotalFireCount = 39'999});
  Publish(Msg::RedPocketProgressClient, 0);
  Publish(Msg::RedPocketProgressClient, 0);
  EXPECT_EQ(RedPacketComponent::Instance()->TotalFireCount, 40'000);
}

TEST_F(PlayerStateTest, TheGuidesChainOnlyGoesForwardsAndIsKeptForEachPlayer) {
  EXPECT_FALSE(Shows(1)) << "nobody is logged in";
  LogInAs({.UserId = 7});
  EXPECT_FALSE(Shows(1)) << "not a new player";

  LogInAs({.UserId = 7, .IsTodayUser = true});
  // Step 2 is refused because only step 1 can open the chain.
  EXPECT_FALSE(Shows(2)) << "the chain has not begun";
  EXPECT_TRUE(Shows(1));
  // Steps may be skipped going forwards, from 1 to 5, but 3 then lies behind and stays hidden.
  EXPECT_TRUE(Shows(5));
  EXPECT_FALSE(Shows(3));
  // 107 followed by 100 shows that these steps are not held to the forward order.
  EXPECT_TRUE(Shows(107));
  EXPECT_TRUE(Shows(100));

  Restart();
  // The user has to be set again after the restart, while the progress of player 7 is still there:
  // 9 follows 5 without a new step 1.
  LogInAs({.UserId = 7, .IsTodayUser = true});
  EXPECT_TRUE(NoviceComponent::HasFirstNovieStep());
  EXPECT_TRUE(Shows(9));
  // Player 8 starts at step 1, although player 7 has already reached 9.
  LogInAs({.UserId = 8, .IsTodayUser = true});
  EXPECT_TRUE(Shows(1));
}

TEST_F(PlayerStateTest, AGuideStepKeepsItsFirstTargetWhileThatExists) {
  const auto guide = NoviceComponent::Instance();
  const Node first = Node::Create("First");
  const Node second = Node::Create("Second");
  guide->SetStepTargetAndAction(104, first);
  // Ignored, because the first target still exists.
  guide->SetStepTargetAndAction(104, second);
  EXPECT_EQ(guide->TargetOf(104), first);
  // The node has to be gone before the next line, which may then put the second in its place.
  first.DestroyNow();
  guide->SetStepTargetAndAction(104, second);
  EXPECT_EQ(guide->TargetOf(104), second);
}

}  // namespace
}  // namespace ZoHotfix

#include "standin/features/battle.h"

#include "standin/features/bonus_planes.h"
#include "standin_test.h"

namespace Server {
namespace {

using testing::IsEmpty;

class BattleTest : public StandinTest {
 protected:
  // The members below are initialised before this body runs, so the client is already logged in.
  // The player must stay declared after the client, because LastPlayer needs that login.
  BattleTest() { client->Send(Actor_StartMapRefresh{.MapType = 2, .MaxCount = 2}); }

  Actor_AttackMonster Hit(const std::string& objectId) {
    return client->Ask(Actor_AttackMonster{.PlaneObjectId = objectId});
  }

  std::unique_ptr<WireClient> client = LogIn("veteran");
  Player& player = server.LastPlayer();
};

TEST_F(BattleTest, PlanesPayBackAboutWhatTheyCost) {
  constexpr int kHits = 3'000;
  int64_t won = 0;
  for (int hit = 0; hit < kHits; ++hit) {
    won += Hit(Deal(player, {{.model = "4", .level = 4}}).front()).Gold;
    // Empties the inbox, which would otherwise grow over 3,000 hits and be searched again by each
    // answer.
    client->TakeOpcodes();
  }
  // The average win per hit has to lie between 0.9 and 1.1 stakes.
  EXPECT_NEAR(static_cast<double>(won) / static_cast<double>(kHits * Stake(player)), 1, 0.1);
}

TEST_F(BattleTest, TheMoneyTreePaysTheNumberThatItShowsOnce) {
  const std::string tree = DealSpecialPlane(player, kMoneyTreePlane, 0);
  const int64_t gold = player.Count(kGold);
  EXPECT_FALSE(Hit(tree).IsOneKill);
  client->Send(Actor_AttackMonster{.PlaneObjectId = tree});
  const std::vector<int32_t> digits = client->Take<Actor_YaoQianShuReward>().at(0).ScoreList;
  // Digits 1, 2 and 5 make 125. The player then gains 124 stakes, as one goes for the shot, and
  // the second hit changes nothing.
  const int32_t score = 100 * digits.at(0) + 10 * digits.at(1) + digits.at(2);
  EXPECT_EQ(player.Count(kGold), gold + (score - 1) * Stake(player));
}

TEST_F(BattleTest, SkillsAreNotEchoedAndNothingFollowsAPlayerWhoHasLeft) {
  client->Send(Actor_AyncSkill{.SkillId = 102, .Dealy = 5});
  EXPECT_THAT(client->Take<Actor_AyncSkill>(), IsEmpty());
  standin.Poll(2);
  client->Send(Actor_ExitMapRefresh{});
  // Drops what arrived up to the exit, so that anything found 40 seconds later was sent after it.
  client->TakeOpcodes();
  standin.Poll(40);
  EXPECT_THAT(client->TakeOpcodes(), IsEmpty());
}

}  // namespace
}  // namespace Server

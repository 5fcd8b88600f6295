/*
 * Checks the requests that a client makes around the lobby: the data for the entry, a purchase
 * with pearls, and the unlocking of cannon multiples. Requests go over the wire, while the
 * server's player is used to set balances beforehand and to read the result.
 */
#include "standin/features/charge.h"
#include "standin/features/weapons.h"
#include "standin_test.h"

namespace Server {
namespace {

using LobbyTest = StandinTest;

template <class... Requests>
void ExpectAnswers(WireClient& client) {
  (client.Send(Requests{}), ...);
  EXPECT_THAT(client.TakeOpcodes(), testing::IsSupersetOf({Requests::kOpcode...}));
}

TEST_F(LobbyTest, EveryRequestOfTheEntryIsAnswered) {
  for (const char* account : {"guest:new", "ada", "veteran"}) {
    // The client from LogIn lives until the end of this statement, which covers the whole check.
    ExpectAnswers<Actor_GetServerConfig, Actor_GetBatteryInfo, Actor_GetCannonMultipleInfo,
                  Actor_BagInfo, Actor_GetRedPocketProgress, Actor_GetUserChargeDetails,
                  Actor_ExchangeInfo, Actor_OnlineRewardData, Actor_GetUserTask, Actor_GetUserMail,
                  Actor_GetRank, Actor_GetUserFirstCharge, Actor_GetNewUserActivity>(
        *LogIn(account));
  }
}

TEST_F(LobbyTest, APearlPurchaseIsPaidDeliveredAndLimited) {
  const auto client = LogIn("ada");
  Player& player = server.LastPlayer();
  const Actor_PayPearlNewOrder order{.GoodId = kLevel5000Good};
  const int64_t gold = player.Count(kGold);
  // The good costs 300, so this is one pearl short.
  player.SetCount(kPearl, 299);
  EXPECT_EQ(client->Ask(order).Message, "宝珠不足");

  // Enough for two, so the second order can only fail because of the limit. One payment leaves
  // 400.
  player.SetCount(kPearl, 700);
  EXPECT_EQ(client->Ask(order).Error, 0);
  EXPECT_NE(client->Ask(order).Error, 0);
  EXPECT_NE(client->Ask(Actor_PayPearlNewOrder{.GoodId = 1001}).Error, 0);
  EXPECT_EQ(player.Count(kPearl), 400);
  EXPECT_EQ(player.Count(kGold), gold + GoodById(kLevel5000Good).gold);
  EXPECT_EQ(player.State<Weapons>().highest, 5000);
}

TEST_F(LobbyTest, OnlyAnUnlockedMultipleCanBeEquipped) {
  const auto client = LogIn("guest:new");
  server.LastPlayer().Grant(kRedDiamond, 1000);
  // Multiple 2 exists but is still locked, as the same request succeeds once it has been unlocked.
  for (const int32_t id : {0, 2, 99}) {
    EXPECT_NE(client->Ask(Actor_CannonMultipleEquip{.CannonMultipleId = id}).Error, 0);
  }
  // Multiples are unlocked in order: 3 is refused while 2 is locked.
  EXPECT_NE(client->Ask(Actor_CannonMultipleUnLock{.CannonMultipleId = 3}).Error, 0);
  EXPECT_TRUE(client->Ask(Actor_CannonMultipleUnLock{.CannonMultipleId = 2}).IsUnLock);
  EXPECT_TRUE(client->Ask(Actor_CannonMultipleEquip{.CannonMultipleId = 2}).IsEquip);
  EXPECT_TRUE(client->Ask<Actor_GetCannonMultipleInfo>().CannonMultiples.at(1).IsEquip);
}

}  // namespace
}  // namespace Server

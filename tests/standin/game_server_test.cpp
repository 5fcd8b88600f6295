/*
 * Tests the server's common machinery apart from the features: handlers, the player's purse and
 * bag, timers, and the ways in which tests interfere with answers. Handlers are registered for
 * Probe, and the wire client shows what leaves the server and in which order.
 */
#include "standin_test.h"

namespace Server {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// No feature answers this message.
using Probe = G2C_TestHotfixMessage;

class GameServerTest : public StandinTest {
 protected:
  std::unique_ptr<WireClient> client = LogIn("ada");
  Player& player = server.LastPlayer();
};

TEST_F(GameServerTest, TotalsAndTheBagFollowTheAnswerOnce) {
  // Gold changes twice and two kinds of item arrive within one request. The client must still get
  // the answer first, then a single gold total and a single bag.
  server.On<Probe>([](Player& buyer, const Probe& request) {
    buyer.Spend(kGold, 100);
    buyer.Grant({{kGold, 30}, {kJade, 1}, {kOldMap, 1}});
    return request;
  });
  client->Send(Probe{});
  EXPECT_THAT(client->TakeOpcodes(),
              ElementsAre(Probe::kOpcode, Actor_UpdateUserGold::kOpcode, Actor_BagInfo::kOpcode));

  player.SetCount(kGold, 170);
  // Sends the update for the new count by itself, which makes the one caused by the request the
  // second in the list. It holds the net change: 170 - 100 + 30 = 100, so -70.
  standin.Poll(0);
  client->Send(Probe{});
  EXPECT_EQ(client->Take<Actor_UpdateUserGold>().at(1),
            (Actor_UpdateUserGold{.AddGold = -70, .AllGold = 100}));
}

TEST_F(GameServerTest, APriceIsPaidWholeOrNotAtAll) {
  player.SetCount(kGold, 100);
  // The gold would suffice but the jade is missing, so the gold must not be taken either.
  EXPECT_THROW(player.Spend({{kGold, 50}, {kJade, 1}}), Refusal);
  // Each part is affordable alone, but together they ask for 120 of 100. Parts of the same item
  // have to be added up before the check.
  EXPECT_THROW(player.Spend({{kGold, 60}, {kGold, 60}}), Refusal);
  // A negative price would add gold.
  EXPECT_THROW(player.Spend(kGold, -1), Refusal);
  EXPECT_EQ(player.Count(kGold), 100);

  // A refusal inside a handler reaches the client as an answer with message and error code that
  // still carries the request's own fields.
  const auto answer = client->Ask(Actor_ExchangeItem{.ExchangeId = kJade, .ExchangeNum = 1});
  EXPECT_EQ(answer.Message, "翡翠不足");
  EXPECT_EQ(answer.Error, ErrorCode::ERR_ItemIsNotEnough);
  EXPECT_EQ(answer.ExchangeId, kJade);
}

TEST_F(GameServerTest, FeaturesShareAMessageByCondition) {
  // The handler with a condition is asked first, and the one without takes the rest. A second one
  // without a condition would be ambiguous, so registering it throws.
  server.On<Probe>([](Player&) { return Probe{.Info = "special"}; },
                   [](Player&, const Probe& request) { return request.Info == "?"; });
  server.On<Probe>([](Player&) { return Probe{.Info = "usual"}; });
  EXPECT_EQ(client->Ask(Probe{.Info = "?"}).Info, "special");
  EXPECT_EQ(client->Ask<Probe>().Info, "usual");
  EXPECT_THROW(server.On<Probe>([](Player&) {}), std::logic_error);
}

TEST_F(GameServerTest, APlayersTimersEndWithTheConnection) {
  int ticks = 0;
  player.Every(1, [&](Player&) { ++ticks; });
  player.After(1, [&](Player&) { ticks += 100; }).Cancel();
  // The long poll yields the ticks at 1 and 2 seconds, and fifty steps of 0.01 complete the third.
  // The cancelled timer would have added 100.
  standin.Poll(2.5);
  for (int frame = 0; frame < 50; ++frame) {
    standin.Poll(0.01);
  }
  EXPECT_EQ(ticks, 3);

  int logouts = 0;
  server.When<LoggedOut>([&](Player&) { ++logouts; });
  // Destroying the client closes its connection. The same account then logs in again, and five
  // more seconds must not revive the old timer.
  client.reset();
  client = LogIn("ada");
  standin.Poll(5);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(logouts, 1);
}

TEST_F(GameServerTest, TestsCanInterfereWithAnswers) {
  const C2G_StartMatch_Req request{.RpcId = 7};
  // The request is recorded but gets no answer, not even later: after the delay below exactly one
  // answer arrives.
  server.Withhold<C2G_StartMatch_Req>();
  client->Send(request);
  EXPECT_THAT(server.Received<C2G_StartMatch_Req>(), ElementsAre(request));

  server.Delay<C2G_StartMatch_Req>(2);
  client->Send(request);
  standin.Poll(1.9);
  EXPECT_THAT(client->TakeOpcodes(), IsEmpty());
  standin.Poll(0.1);
  EXPECT_THAT(client->Take<G2C_StartMatch_Back>(), ElementsAre(G2C_StartMatch_Back{.RpcId = 7}));

  server.Refuse<C2G_StartMatch_Req>("满员", 200205);
  EXPECT_EQ(client->Call<G2C_StartMatch_Back>(request),
            (G2C_StartMatch_Back{.RpcId = 7, .Error = 200205, .Message = "满员"}));

  server.Replace<Actor_BagInfo>({});
  EXPECT_THAT(client->Ask<Actor_BagInfo>().Items, IsEmpty());
  server.Restore<Actor_BagInfo>();
  EXPECT_EQ(client->Ask<Actor_BagInfo>().Items, player.Bag());

  server.DropConnections();
  EXPECT_FALSE(client->IsConnected());
}

}  // namespace
}  // namespace Server

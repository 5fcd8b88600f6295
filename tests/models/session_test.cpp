// The models against the stand-in's servers, without a tap.
#include "account/model/charge_component.h"
#include "account/model/login_helper.h"
#include "account/model/user_component.h"
#include "battle/model/map_helper.h"
#include "core/components/game.h"
#include "engine/storage/credentials.h"
#include "game_support/game_test.h"
#include "net/model/network_component.h"
#include "proto/messages.h"
#include "shop/model/exchange_component.h"
#include "ui/screens/navigation.h"

namespace ZoHotfix {
namespace {

class ModelSessionTest : public Testing::GameTest {
 protected:
  Server::GameServer& Servers() { return Standin().Game(); }

  // Login is not awaited here. The two seconds of frames let it run to its end, so that callers
  // can check the models at once.
  void LogIn(std::string account = "veteran") {
    LoginHelper::Login(std::move(account), "");
    Wait(2);
  }

  // Counts the sessions held by the scene's network component, so a connection left behind by any
  // stage of a login shows up in the number.
  static size_t OpenSessions() {
    return ZoModel::Game::Scene()->GetComponent<NetOuterComponent>()->Count();
  }
};

TEST_F(ModelSessionTest, NoFailedLoginLeavesAConnectionOpen) {
  using Fault = void (*)(Server::GameServer&);
  // Each entry breaks the login at another point: no answer to the first request, a refusal of it
  // with or without a code, and the same kinds of refusal at the gate.
  const Fault faults[] = {
      [](Server::GameServer& server) { server.Withhold<A0002_Login_C2R>(); },
      [](Server::GameServer& server) { server.Refuse<A0002_Login_C2R>("no"); },
      [](Server::GameServer& server) { server.Refuse<A0002_Login_C2R>("no", 102001); },
      [](Server::GameServer& server) { server.Refuse<A0003_LoginGate_C2G>("no"); },
      [](Server::GameServer& server) { server.Refuse<A0003_LoginGate_C2G>("no", 100006); },
      [](Server::GameServer& server) { server.Refuse<A0003_LoginGate_C2G>("no", 102001); },
  };
  for (const Fault& fault : faults) {
    fault(Servers());
    // Both ways of logging in are started back to back under the same fault, so neither may leave
    // a session behind.
    LoginHelper::CommonLogin(LoginType::Tourist, "guest");
    LoginHelper::Login("veteran", "");
    // Long enough for a login whose answer is withheld to give up as well.
    Wait(10.5);
    // The loop variable is a reference into the array, so the subtraction gives the index of the
    // fault that failed.
    EXPECT_EQ(OpenSessions(), 0) << &fault - faults;
    EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Login)) << &fault - faults;
    // Both are restored whichever was broken, or the next fault would come on top of this one.
    Servers().Restore<A0002_Login_C2R>();
    Servers().Restore<A0003_LoginGate_C2G>();
  }
  // Drops what the failed logins logged. The ordinary login that follows shows that the client has
  // recovered and keeps exactly one connection.
  TakeErrors();
  LoginHelper::CommonLogin(LoginType::Tourist, "guest");
  Wait(1);
  EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Lobby));
  EXPECT_EQ(OpenSessions(), 1);
}

TEST_F(ModelSessionTest, AnExpiredWechatTokenGivesWayToANewAuthorisation) {
  Credentials::Set(GlobalConstant::WechatLoginToken, "stale");
  LoginHelper::CommonLogin(LoginType::WeChat, "stale");
  Wait(1);
  // The refused token has to leave the storage, or a later login could pick it up again.
  EXPECT_EQ(Credentials::Get(GlobalConstant::WechatLoginToken), "");
  EXPECT_TRUE(Node::FindInScene("/HostPrompt"));
}

TEST_F(ModelSessionTest, EachLoginIsClaimedOnceAndARefusalKeepsTheUser) {
  const auto users = UserComponent::Instance();
  OncePerLogin work;
  // Before any login there is nothing to claim.
  EXPECT_FALSE(work.Claim());
  LogIn();
  // A refresh is not a login: it neither uses up the claim nor adds a second one.
  users->Refresh().NoAwait();
  Wait(0.5);
  EXPECT_TRUE(work.Claim());
  EXPECT_FALSE(work.Claim());
  ASSERT_TRUE(users->HasUserOfThisLogin());
  // Copied now, to compare with the user that is held after the second login.
  const int64_t veteran = users->User->UserId;

  // Only the request for the user's data is refused. The second login itself succeeds, so it can
  // be claimed, but the user still held is that of the first.
  Servers().Refuse<A1001_GetUserInfo_C2G>("busy");
  NavigateTo(ScreenViewEnum::Login);
  LogIn("another");
  users->Refresh().NoAwait();
  Wait(0.5);
  EXPECT_TRUE(work.Claim());
  EXPECT_FALSE(users->HasUserOfThisLogin());
  EXPECT_EQ(users->User->UserId, veteran);
}

TEST_F(ModelSessionTest, TheEntryBatchFillsTheModelsEvenAfterARefusedJoin) {
  // The join is refused, yet the data checked below has to arrive all the same.
  Servers().Refuse<C2G_StartMatch_Req>("full");
  LogIn();
  MapHelper::StartMatch();
  Wait(1.5);

  EXPECT_TRUE(MapHelper::GetEquipedCannonMultipleInfo());
  EXPECT_FALSE(MapHelper::BatteryInfos().empty());
  EXPECT_TRUE(ExchangeComponent::Instance()->GetExchangeInfoByItemId(1));
  const auto charges = ChargeComponent::Instance();
  // Relies on the default account of LogIn, which has a VIP level above 0 on these servers.
  EXPECT_GT(charges->GetRoleVipLevel(), 0);
  EXPECT_FALSE(charges->GetCustomCharge().empty());
}

TEST_F(ModelSessionTest, APearlPurchaseOfAnUnknownGoodStillRefreshes) {
  LogIn();
  // Forgets the requests of the login, so that the count below covers only what the two pushes
  // cause.
  Servers().ForgetReceived();
  Servers().LastPlayer().Push(Actor_PayPearlNewOrder{.Error = 1, .Message = "no"});
  Servers().LastPlayer().Push(Actor_PayPearlNewOrder{.GoodId = -1});
  Wait(0.5);
  // One request for two pushes: the failed order asks for nothing, and the other refreshes
  // although no good has the id -1.
  EXPECT_EQ(Servers().Received<Actor_GetBlindBoxData>().size(), 1);
}

TEST_F(ModelSessionTest, OnlyAnAcceptedAlipayAccountIsBound) {
  LogIn("newcomer");
  const auto exchange = ExchangeComponent::Instance();
  Servers().Refuse<Actor_AlipayDataSet>("no");
  exchange->BindAlipay("张三", "1");
  Wait(0.5);
  EXPECT_FALSE(exchange->IsAlipayBound());

  // The answer is accepted but carries neither name nor account, so the bound values have to come
  // from the request.
  Servers().Replace<Actor_AlipayDataSet>(Actor_AlipayDataSet{});
  exchange->BindAlipay("李四", "2");
  Wait(0.5);
  // Joining the two fields checks both at once, and shows that nothing of the refused pair was
  // kept.
  EXPECT_EQ(exchange->AlipayName + exchange->AlipayAccount, "李四2");
}

}  // namespace
}  // namespace ZoHotfix

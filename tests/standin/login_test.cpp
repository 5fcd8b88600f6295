/*
 * Covers the way into the game: the realm checks a credential and hands out a ticket, and the gate
 * exchanges the ticket's key for a session. The login type decides how the credential is read, as
 * a device, a code, a token, a phone with its code, or an account name. Tests compare user
 * identifiers to see whether two ways lead to the same account.
 */
#include "standin_test.h"

namespace Server {
namespace {

class LoginTest : public StandinTest {
 protected:
  // Uses a connection of its own that ends with the statement, so codes have to be kept by the
  // server and not by the connection.
  R2C_Login_GetSMSCode AskForCode(const std::string& phone) {
    return WireClient(standin, standin.RealmAddress())
        .Call<R2C_Login_GetSMSCode>(C2R_Login_GetSMSCode{.PhoneNum = phone});
  }

  // Returns a copy, because the answer that holds the user is gone after this statement.
  static User UserOf(WireClient& client) {
    return *client.Call<A1001_GetUserInfo_G2C>(A1001_GetUserInfo_C2G{}).User;
  }
};

TEST_F(LoginTest, AGuestIsADayOnePlayerWhomTheDeviceIdentifies) {
  const auto first = AskRealm(2, "device@1000@@");
  const User user = UserOf(*EnterGate(first));
  EXPECT_TRUE(first.IsNewer && user.IsTodayUser && user.IsRealName);
  EXPECT_GE(user.Level, 18);
  EXPECT_EQ(user.ServerTime, "2023-11-14 22:13:20");
  EXPECT_EQ(first.WeChatLoginToken, "");

  // Only the part before the first @ identifies the guest. The other parts may change between
  // logins without creating a new account.
  const auto again = AskRealm(2, "device@1035@imei@oaid");
  EXPECT_EQ(again.UserId, first.UserId);
  EXPECT_FALSE(again.IsNewer);
  EXPECT_NE(AskRealm(2, "other@1000@@").UserId, first.UserId);
}

TEST_F(LoginTest, AWeChatCodeGivesATokenForTheSameAccount) {
  const auto byCode = AskRealm(5, "code@1000@@@wx01");
  const auto byToken = AskRealm(3, byCode.WeChatLoginToken + "@1000@@");
  EXPECT_EQ(byToken.Error, 0);
  EXPECT_EQ(byToken.UserId, byCode.UserId);
  // No new token comes with a login by token, unlike the phone login, which returns the same one
  // again.
  EXPECT_EQ(byToken.WeChatLoginToken, "");
  for (const int32_t type : {3, 8}) {
    // Naming an existing account is not enough: a token that was never issued is refused for both
    // token types.
    EXPECT_EQ(AskRealm(type, "veteran.0123").Error, ErrorCode::ERR_WechatLoginTokenIsExpired);
  }
}

TEST_F(LoginTest, AnSmsCodeWorksOnceAndOnlyForItsPhone) {
  EXPECT_GT(AskForCode("123").Error, ErrorCode::ERR_Exception);
  const std::string message = AskForCode("13800000000").Message;
  // The message ends with the six digits of the code.
  const std::string code = message.substr(message.size() - 6);
  // Neither a wrong code nor another phone's attempt uses up the right code, which still works
  // below.
  EXPECT_EQ(AskRealm(7, "13800000000|000000").Message, "验证码错误");
  EXPECT_NE(AskRealm(7, "13900000000|" + code).Error, 0);

  const auto byCode = AskRealm(7, "13800000000|" + code + "@1000@@");
  EXPECT_EQ(byCode.Error, 0);
  EXPECT_NE(AskRealm(7, "13800000000|" + code).Error, 0);
  const auto byToken = AskRealm(8, byCode.WeChatLoginToken);
  EXPECT_EQ(byToken.UserId, byCode.UserId);
  EXPECT_EQ(byToken.WeChatLoginToken, byCode.WeChatLoginToken);
}

TEST_F(LoginTest, TheGateTakesAKeyOnceAndServesNobodyWithout) {
  const auto ticket = AskRealm(4, "ada");
  const auto owner = EnterGate(ticket);
  WireClient thief(standin, ticket.GateAddress);
  EXPECT_EQ(
      thief.Call<A0003_LoginGate_G2C>(A0003_LoginGate_C2G{.GateLoginKey = ticket.GateLoginKey})
          .Error,
      ErrorCode::ERR_ConnectGateKeyError);
  // Without a login at the gate, a request gets no answer at all.
  thief.Send(Actor_BagInfo{});
  EXPECT_THAT(thief.TakeOpcodes(), testing::IsEmpty());

  EXPECT_TRUE(owner->IsConnected());
  // A second login to the same account closes the connection of the first, while the failed
  // attempt above did not.
  const auto elsewhere = LogIn("ada");
  EXPECT_FALSE(owner->IsConnected());
}

TEST_F(LoginTest, TheNamedAccountsAreWhatTheirNamesSay) {
  EXPECT_EQ(AskRealm(4, "").Error, ErrorCode::ERR_AccountOrPasswordError);
  EXPECT_LT(UserOf(*LogIn("minor")).Level, 18);
  const User veteran = UserOf(*LogIn("veteran"));
  EXPECT_GE(veteran.VIP, 9);
  EXPECT_FALSE(veteran.IsTodayUser);

  const auto client = LogIn("unverified");
  EXPECT_NE(client->Ask(Actor_SetRealName_NTT{.Name = "张三", .Number = "12345"}).Error, 0);
  EXPECT_FALSE(UserOf(*client).IsRealName);
  client->Send(Actor_SetRealName_NTT{.Name = "张三", .Number = "11010120100101001X"});
  EXPECT_TRUE(UserOf(*client).IsRealName);
  // Level carries the age. The number contains a birth date that makes its holder 13 on the
  // fixture's date.
  EXPECT_EQ(UserOf(*client).Level, 13);
}

}  // namespace
}  // namespace Server

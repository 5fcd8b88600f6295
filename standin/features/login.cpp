// The realm, which turns a credential into a key, and the gate, which takes each key once.

#include "proto/common/login.h"
#include "standin/game/accounts.h"
#include "standin/game/digest.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

enum LoginType {
  kTourist = 2,
  kWeChatToken = 3,
  kAccountName = 4,
  kWeChatCode = 5,
  kPhone = 7,
  kPhoneToken = 8,
};

constexpr size_t kPhoneDigits = 11;

struct Logins {
  std::map<std::string, std::string> smsCodeByPhone;
  std::map<int64_t, Player*> playerByKey;
};

struct Visits {
  int count = 0;
};

std::string Before(char separator, const std::string& text) {
  return text.substr(0, text.find(separator));
}

// A token names its account, so that it still works after the server has been restarted.
std::string TokenFor(const std::string& account) {
  return account + "." + Digest("token of " + account);
}

std::string AccountOfToken(const std::string& token) {
  std::string account = Before('.', token);
  Require(token == TokenFor(account), "凭证已失效", ErrorCode::ERR_WechatLoginTokenIsExpired);
  return account;
}

// The credential is the number, "|" and the code, which works once.
std::string AccountOfPhone(Logins& logins, const std::string& credential) {
  const std::string phone = Before('|', credential);
  const auto sent = logins.smsCodeByPhone.find(phone);
  Require(sent != logins.smsCodeByPhone.end() && credential == phone + "|" + sent->second,
          "验证码错误", ErrorCode::ERR_AccountOrPasswordError);
  logins.smsCodeByPhone.erase(sent);
  return "phone:" + Digest(phone);
}

std::string AccountOf(Logins& logins, const A0002_Login_C2R& request) {
  // The channel and the device's ids follow the credential.
  const std::string credential = Before('@', request.DataStr);
  Require(!credential.empty(), "账号不能为空", ErrorCode::ERR_AccountOrPasswordError);
  switch (request.LoginType) {
    case kTourist:
      return std::string(kGuestPrefix) + Digest(credential);
    case kAccountName:
      return credential;
    case kWeChatCode:
      return "wechat:" + Digest(credential);
    case kPhone:
      return AccountOfPhone(logins, credential);
    case kWeChatToken:
    case kPhoneToken:
      return AccountOfToken(credential);
    default:
      throw Refusal("不支持这种登录方式", ErrorCode::ERR_LoginGather);
  }
}

A0002_Login_R2C LogIn(Caller& caller, const A0002_Login_C2R& request) {
  GameServer& server = caller.server;
  auto& logins = server.State<Logins>();
  Player& player = server.Account(AccountOf(logins, request));
  const auto key = server.Luck().Between<int64_t>(1, INT64_MAX);
  logins.playerByKey[key] = &player;
  player.profile.IsPhone |= request.LoginType == kPhone;

  // The client stores any token as the phone's, and then never offers the phone panel again.
  const int32_t type = request.LoginType;
  const bool getsToken = type == kWeChatCode || type == kPhone || type == kPhoneToken;
  const bool isFirstVisit = player.State<Visits>().count++ == 0;
  return {.GateAddress = server.Address(Door::Gate),
          .GateLoginKey = key,
          .WeChatLoginToken = getsToken ? TokenFor(player.Account()) : "",
          .IsNewer = isFirstVisit && player.career == Career::Newcomer,
          .UserId = player.profile.UserId};
}

// There is no phone to send it to, so the code is in the answer.
R2C_Login_GetSMSCode SendSmsCode(Caller& caller, const C2R_Login_GetSMSCode& request) {
  const std::string& phone = request.PhoneNum;
  Require(phone.size() == kPhoneDigits && phone.find_first_not_of("0123456789") == phone.npos,
          "请输入11位手机号");
  const std::string code = std::to_string(caller.server.Luck().Between(100'000, 999'999));
  caller.server.State<Logins>().smsCodeByPhone[phone] = code;
  return {.Message = "验证码：" + code};
}

A0003_LoginGate_G2C EnterGate(Caller& caller, const A0003_LoginGate_C2G& request) {
  const auto ticket = caller.server.State<Logins>().playerByKey.extract(request.GateLoginKey);
  Require(!ticket.empty(), "登录超时", ErrorCode::ERR_ConnectGateKeyError);
  Player& player = *ticket.mapped();
  caller.server.Admit(player, caller.connection);
  return {.UserID = player.profile.UserId};
}

}  // namespace

void AddLogin(GameServer& server) {
  server.OnVisitor<A0002_Login_C2R>(Door::Realm, &LogIn);
  server.OnVisitor<C2R_Login_GetSMSCode>(Door::Realm, &SendSmsCode);
  server.OnVisitor<A0003_LoginGate_C2G>(Door::Gate, &EnterGate);
  // A heartbeat wants no answer, and a loopback connection does not die silently.
  server.On<C2G_Heartbeat>([](Player&) {});
}

}  // namespace Server

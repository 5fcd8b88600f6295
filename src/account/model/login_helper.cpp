/*
 * Takes a login through two servers. CallRealm asks the realm over a short-lived connection, and
 * the answer's GateAddress and GateLoginKey let EnterGate open the connection that the game keeps
 * and show the lobby. CommonLogin and LogInByName share that path, but only CommonLogin honours
 * IsInLogin, starts the time-out and stores credentials. Both read LoginCount before they call the
 * realm, so that EnterGate can tell whether another attempt got in meanwhile.
 */
#include "account/model/login_helper.h"

#include "account/model/package_config_component.h"
#include "account/model/user_component.h"
#include "core/bus/bus.h"
#include "core/components/game.h"
#include "core/kw_debug.h"
#include "core/log.h"
#include "core/tasks/delay.h"
#include "core/text/json_helper.h"
#include "engine/host/platform.h"
#include "engine/socket/socket.h"
#include "engine/storage/credentials.h"
#include "net/hotfix/heartbeat_component.h"
#include "net/model/session.h"
#include "proto/error_code.h"
#include "shell/ienumerator_tool.h"
#include "shell/settings/config.h"
#include "ui/screens/navigation.h"
#include "ui/services/tips.h"

namespace ZoHotfix {

int HardwareInfos::GetPlatformType() {
  switch (CurrentPlatform()) {
    case RuntimePlatform::Android:
      return PlatformType::Android;
    case RuntimePlatform::IPhone:
      return PlatformType::IOS;
    case RuntimePlatform::Desktop:
      return PlatformType::PC;
    default:
      return PlatformType::None;
  }
}

namespace LoginHelper {
namespace {

constexpr int kTimeOutSeconds = 10;
constexpr int kDefaultChannel = 1000;

// A failed host call, text that is no number and a reported 0 all end as channel 1000.
struct Channel {
  Channel() {
    const int reported = ParseInt(CallJavaFuncStr("getChannelID").value_or("")).value_or(0);
    id = reported == 0 ? kDefaultChannel : reported;
  }

  int id;
};

void ReportFailure() {
  // Cleared before the message goes out, so a listener that starts a new login in response is not
  // turned away by the flag.
  State().IsInLogin = false;
  Publish(Msg::LoginResultMsg, false);
}

void Refuse(std::string_view reason) {
  ShowTips(reason);
  ReportFailure();
}

// What failed the call, if it was the server's answer or the connection.
std::optional<RpcException> CauseOf(const std::exception& failure) {
  try {
    // Does nothing when the failure has no exception nested in it; the result is then empty, even
    // if the failure is itself an RpcException.
    std::rethrow_if_nested(failure);
  } catch (const RpcException& cause) {
    return cause;
  }
  return std::nullopt;
}

Routine OnLoginTimeOut() {
  co_await Seconds(kTimeOutSeconds);
  Publish(Msg::LoginResultMsg, false);
  if (IsOnScreen(ScreenViewEnum::Login)) {
    ShowTips("登陆超时，请重新尝试");
    State().IsInLogin = false;
  } else {
    Log::Info("登陆已成功，不需要操作");
  }
}

// --- The realm ---

ZoVoid HangUpIfSilent(Ref<Session> realm) {
  // CallRealm starts this without awaiting it, so it runs beside the request. Its own Ref keeps
  // the session object alive for the check below, long after a quick call has ended.
  co_await Delay(int64_t{kTimeOutSeconds} * 1000);
  // A session that is already disposed means that the call is over, with or without an answer, and
  // there is nothing to hang up.
  if (!realm->IsDisposed()) {
    realm->CloseAsLost(static_cast<int32_t>(SocketError::TimedOut));
  }
}

// The realm gets a connection for each request.
template <class Response, class Request>
ZoTask<Response> CallRealm(Request request) {
  const Ref<Session> realm = Session::Open(Config::Current()->ServerAddress());
  HangUpIfSilent(realm);
  try {
    Response response = co_await realm->Call<Response>(std::move(request));
    // Both this path and the failing one dispose of the session, which closes the request's
    // connection and tells HangUpIfSilent to leave it alone.
    realm->Dispose();
    co_return response;
  } catch (...) {
    realm->Dispose();
    throw;
  }
}

// Keeps the earlier identifier when the host fails or reports empty text.
void UpdateFromHost(std::string& identifier, std::string_view method) {
  if (std::string reported = CallJavaFuncStr(method).value_or(""); !reported.empty()) {
    identifier = std::move(reported);
  }
}

// Joins the parts by position: raw "abc" on channel 1000 with IMEI "1" and OAID "2" gives
// "abc@1000@1@2". An empty identifier still leaves its separator, so the later parts do not shift.
// A WechatCode login adds the app id as a fifth part.
std::string CredentialText(int loginType, std::string_view raw) {
  std::string text = Format("{0}@{1}@{2}@{3}", raw, GetChannelId(), State().IMEI, State().OAID);
  if (loginType == LoginType::WechatCode) {
    text += "@" + PackageConfigComponent::Instance()->WechatLoginAppId;
  }
  return text;
}

// Keeps the raw text, not the joined form of CredentialText, which is built anew for each login.
// LoginToken is overwritten by every login that gets here, WechatLoginToken only by a WechatCode
// one, so a later phone login does not disturb it.
void StoreCredentials(int loginType, std::string_view raw, const A0002_Login_R2C& answer) {
  Credentials::Set(GlobalConstant::LoginToken, answer.WeChatLoginToken);
  Credentials::Set(GlobalConstant::LoginVoucher, raw);
  if (loginType == LoginType::WechatCode) {
    Credentials::Set(GlobalConstant::WechatLoginToken, answer.WeChatLoginToken);
  }
}

void ReportToAnalytics(const A0002_Login_R2C& answer) {
  if (answer.IsNewer) {
    CallJavaFunc("onUserRegister", {ToText(answer.UserId)});
  }
  CallJavaFunc("onUserLogin", {ToText(answer.UserId)});
}

// A stored token that was turned down is deleted, or the next login of that type would offer it
// again. The two WeChat types go on to ask the host for a new WeChat login, while Token and Phone
// tell the player to log in again.
void OnCredentialExpired(int loginType) {
  if (loginType == LoginType::Token || loginType == LoginType::Phone) {
    Credentials::Delete(GlobalConstant::LoginToken);
    Refuse("凭证已失效，请重新登录");
  } else if (loginType == LoginType::WeChat) {
    Credentials::Delete(GlobalConstant::WechatLoginToken);
    ReportFailure();
    CallJavaFunc("wxLogin");
  } else if (loginType == LoginType::WechatCode) {
    CallJavaFunc("wxLogin");
  }
}

// --- The gate ---

template <class Holder, class Layer>
Ref<Holder> HolderOn(const Ref<Zo::Scene<Layer>>& scene) {
  const Ref<Holder> holder = scene->template GetComponent<Holder>();
  return holder ? holder : scene->template AddComponent<Holder>();
}

// Makes the new connection the current one in both scenes: the model scene's holder gets the
// underlying model session, the hotfix scene's holder the session that wraps it. This happens
// before the gate has accepted the key, which is why EnterGate must retire the session on failure.
Ref<Session> OpenGate(std::string_view address) {
  const Ref<Session> gate = Session::Open(address);
  HolderOn<ZoModel::SessionComponent>(ZoModel::Game::Scene())->Session = gate->ModelSession();
  Log::Info("3");
  HolderOn<SessionComponent>(Game::Scene())->Session = gate;
  gate->AddComponent<HeartbeatComponent>();
  Log::Info("4");
  return gate;
}

// A gate that has not let the player in is retired, or its heartbeat would call up the offline
// dialog over the login screen.
ZoTask<> EnterGate(A0002_Login_R2C ticket, int loginsBefore) {
  if (UserComponent::Instance()->LoginCount() != loginsBefore) {
    co_return;  // A double tap: the other attempt is in the lobby, and must keep its connection.
  }
  const Ref<Session> gate = OpenGate(ticket.GateAddress);
  A0003_LoginGate_G2C answer;
  try {
    answer = co_await gate->Call<A0003_LoginGate_G2C>(
        A0003_LoginGate_C2G{.GateLoginKey = ticket.GateLoginKey});
  } catch (const std::exception& failure) {
    if (gate->IsRetired()) {
      co_return;  // A newer attempt has taken over.
    }
    gate->Retire();
    const auto cause = CauseOf(failure);
    // Only a rejected gate key is handled here as a refusal. Any other failure goes on to the
    // caller, with the gate already retired.
    if (!cause || cause->Error != ErrorCode::ERR_ConnectGateKeyError) {
      throw;
    }
    // Recast as an ordinary answer, so that the error branch below shows the message and reports
    // the failure.
    answer = {.Error = cause->Error, .Message = "登录超时！"};
  }
  Log::Error(Dumper::DumpAsString(answer));
  Log::Error(JsonHelper::ToJson(answer));
  Log::Info("5");
  if (answer.Error != ErrorCode::ERR_Success) {
    gate->Retire();
    Refuse(answer.Message);
    co_return;
  }
  UserComponent::Instance()->BeginSession();
  NavigateTo(ScreenViewEnum::Lobby);
  Log::Info("6");
  State().IsInLogin = false;
}

// Sends the bare account name, without the platform or the parts that CredentialText adds. It does
// not look at IsInLogin, so two taps can run side by side; the count below is what stops the later
// one in EnterGate.
ZoTask<> LogInByName(std::string account) {
  // Has to be read before the wait for the realm, during which another attempt may reach the
  // lobby.
  const int loginsBefore = UserComponent::Instance()->LoginCount();
  const auto answer = co_await CallRealm<A0002_Login_R2C>(
      A0002_Login_C2R{.LoginType = LoginType::Voucher, .DataStr = account});
  Log::Info("2");
  if (answer.Error == ErrorCode::ERR_Success) {
    co_await EnterGate(answer, loginsBefore);
  } else {
    KwDebug::LogError(Format("登录失败...>{0}", answer.Error));
    Refuse(answer.Message);
  }
}

}  // namespace

LoginState& State() {
  return Global<LoginState>();
}

ZoVoid CommonLogin(int loginType, std::string dataStr, bool isReconnection) {
  // Comes before CredentialText, which reads the WeChat app id from this component.
  PackageConfigComponent::Instance()->Init();
  if (State().IsInLogin) {
    co_return;
  }
  CallJavaFunc("reyunInit");
  State().IsInLogin = true;
  UserComponent::Instance()->IsGameStart = false;
  // Started before the realm is called. If that call throws, this coroutine ends there, and the
  // time-out is what reports the failure.
  IEnumeratorTool::StartRoutine(OnLoginTimeOut());
  // Both identifiers must be up to date before CredentialText puts them into the request.
  UpdateFromHost(State().IMEI, "GetIMEI");
  UpdateFromHost(State().OAID, "GetOAID");
  State().HistoryLoginType = loginType;
  // The text as it was passed in, so handing it to CommonLogin again does not add the channel and
  // identifiers twice.
  State().HistoryDataStr = dataStr;

  const int loginsBefore = UserComponent::Instance()->LoginCount();
  const auto answer = co_await CallRealm<A0002_Login_R2C>(
      A0002_Login_C2R{.LoginType = loginType,
                      .PlantformType = HardwareInfos::GetPlatformType(),
                      .DataStr = CredentialText(loginType, dataStr)});
  Log::Info("2");
  ShowTips("连接成功！登录中……");
  // The realm has answered, so the flag no longer holds back another attempt, even though the gate
  // is still to come.
  State().IsInLogin = false;

  if (answer.Error == ErrorCode::ERR_WechatLoginTokenIsExpired) {
    OnCredentialExpired(loginType);
  } else if (answer.Error != ErrorCode::ERR_Success) {
    Refuse(answer.Message);
  } else {
    StoreCredentials(loginType, dataStr, answer);
    // A reconnection continues with a known player, so it is not reported as another login.
    if (!isReconnection) {
      ReportToAnalytics(answer);
    }
    // Says only that the realm has accepted. If the gate then refuses, EnterGate publishes false
    // after this true.
    Publish(Msg::LoginResultMsg, true);
    co_await EnterGate(answer, loginsBefore);
  }
}

ZoVoid Login(std::string account, std::string /*password*/) {
  try {
    co_await LogInByName(std::move(account));
  } catch (const std::exception& failure) {
    // No time-out follows this login, so it has to say at once that it has failed.
    const auto cause = CauseOf(failure);
    // Prefers the server's own message; a failure without one, or without a known cause, is shown
    // as a time-out.
    Refuse(cause && !cause->Message.empty() ? cause->Message : "登陆超时，请重新尝试");
    throw;
  }
}

ZoTask<R2C_Login_GetSMSCode> GetSMSCode(std::string phonenum, std::string deviceid) {
  return CallRealm<R2C_Login_GetSMSCode>(
      C2R_Login_GetSMSCode{.PhoneNum = std::move(phonenum), .DeviceId = std::move(deviceid)});
}

int GetChannelId() {
  return Global<Channel>().id;
}

// Asks the host each time instead of reading State(), so it works before any login has begun. An
// identifier that the host does not give adds nothing, and the result can be empty.
std::string GetDeviceId() {
  const std::string imei = CallJavaFuncStr("GetIMEI").value_or("");
  return imei + CallJavaFuncStr("GetOAID").value_or("");
}

void CallJavaFunc(std::string_view name, const HostArguments& args) {
  CallJavaFuncStr(name, args);
}

// Turns an exception from the host into an empty result, so a login goes on even where the host
// lacks a method; the callers here replace it with empty text.
std::optional<std::string> CallJavaFuncStr(std::string_view name, const HostArguments& args) {
  try {
    return Host::Call(name, args);
  } catch (const std::exception& failure) {
    Log::Info("callSdk error:{0}", failure.what());
    return std::nullopt;
  }
}

}  // namespace LoginHelper
}  // namespace ZoHotfix

#include "account/windows/window_login.h"

#include <algorithm>

#include "account/model/login_helper.h"
#include "account/model/sdk_mgr.h"
#include "engine/storage/credentials.h"
#include "engine/storage/preferences.h"
#include "ui/services/flying_component.h"

namespace Tavrel {
namespace {

// A login of this run holds only until the game ends, and the saved one opens again at a start that
// reaches its key; or the player keeps this run's login, and the saved one is kept aside. Each text
// says only what is known of its case.
constexpr std::string_view kKeyInTheKeyring =
    "已保存的登录暂时无法打开：\n它的密钥保存在系统的密钥环中，\n而密钥环现在无法使用。\n"
    "能使用那个密钥环时重新启动游戏，\n已保存的登录就会回来。\n是否现在就登录？";
constexpr std::string_view kKeyNotBeside =
    "已保存的登录暂时无法打开：\n游戏文件夹里没有它的密钥，\n它可能在系统的密钥环中，\n"
    "而密钥环现在无法使用。\n是否现在就登录？";
constexpr std::string_view kNotReadInTime =
    "已保存的登录现在还读不出来：\n磁盘太慢或出错，或电脑太忙。\n可以先取消，稍后再点登录；\n"
    "现在登录，本次登录可能不会被保存。\n是否现在登录？";
constexpr std::string_view kKeepThisLogin =
    "要把本次登录保存下来吗？\n保存：打不开的旧登录改名为\ncredentials.bin.unopened，\n"
    "留在游戏文件夹里，改回原名即可找回；\n以后都用本次的登录。\n"
    "不保存：本次登录在游戏结束时失效。";

std::string Normalised(const Ref<InputField>& field) {
  std::string text(Trim(field->GetText()));
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void Window_Login::Init() {
  ShowBusy(false);
  ShowVersion();
  Listen(Msg::LoginResultMsg, &Window_Login::ShowBusy);

  OnSilentTap(btnTouristLogin, &Window_Login::LogInAsTourist);
  OnSilentTap(btnWechatLogin, &Window_Login::LogInByWeChat);
  OnSilentTap(btnPhoneLogin, &Window_Login::LogInByPhone);
  OnSilentTap(btnLogin, &Window_Login::LogInByAccount);
  OnSilentTap(btnRegister, &Window_Login::Register);

  phonePanel = AddPanel<PhoneLoginPanel>("PhoneLoginPanel");
  phonePanel->OnLogin(this, &Window_Login::LogIn, LoginType::Phone);
  phonePanel->OnBusy(this, &Window_Login::ShowBusy);

  if (const Ref<GameSdkMgr> receiver = GlobalNode().TryGet<GameSdkMgr>()) {
    SdkMgr::Ins().GameSdkMgr = receiver;
    receiver->OnWxLoginCallback.Replace(this, &Window_Login::OnWxLoginBackHotFix);
  }
}

void Window_Login::Open() {
  AWindow::Open();
  ShowBusy(false);
  phonePanel->Close();
  OpenWindow(WinEnum::Win_Notice);
}

void Window_Login::ShowVersion() {
  const std::string version = Preferences::GetText("VersionTime");
  LoginHelper::State().Version = version;
  VersionText->SetText(Format("Ver.{0}\nChannel:{1}", version, LoginHelper::GetChannelId()));
}

bool Window_Login::AsksBeforeAnUnkeptLogin(void (Window_Login::*login)()) {
  const Credentials::OutOfReach why = Credentials::WhyOutOfReach();
  if (mayLogInUnkept || why == Credentials::OutOfReach::No) {
    return false;
  }
  const Action logInUnkept(this, [this, login] {
    mayLogInUnkept = true;
    (this->*login)();
  });
  if (why == Credentials::OutOfReach::Unread) {
    FlyingComponent::Instance()->ShowQuestion(std::string(kNotReadInTime), logInUnkept);
    return true;
  }
  const Action logInKept(this, [this, login] {
    Credentials::KeepAnew();
    (this->*login)();
  });
  const Action askWhetherToKeep(this, [logInKept, logInUnkept] {
    FlyingComponent::Instance()->ShowChoice(std::string(kKeepThisLogin), "保存", logInKept,
                                            "不保存", logInUnkept);
  });
  const std::string_view question =
      why == Credentials::OutOfReach::Keyring ? kKeyInTheKeyring : kKeyNotBeside;
  FlyingComponent::Instance()->ShowQuestion(std::string(question), askWhetherToKeep);
  return true;
}

void Window_Login::LogInAsTourist() {
  if (AsksBeforeAnUnkeptLogin(&Window_Login::LogInAsTourist)) {
    return;
  }
  const std::string voucher = Credentials::Get(GlobalConstant::LoginVoucher);
  LogIn(LoginType::Tourist,
        voucher.empty() ? LoginHelper::CallJavaFuncStr("getDeviceID").value_or("") : voucher);
}

void Window_Login::LogInByWeChat() {
  if (AsksBeforeAnUnkeptLogin(&Window_Login::LogInByWeChat)) {
    return;
  }
  const std::string token = Credentials::Get(GlobalConstant::WechatLoginToken);
  if (token.empty()) {
    LoginHelper::CallJavaFunc("wxLogin");
  } else {
    LogIn(LoginType::WeChat, token);
  }
}

void Window_Login::LogInByPhone() {
  if (AsksBeforeAnUnkeptLogin(&Window_Login::LogInByPhone)) {
    return;
  }
  const std::string token = Credentials::Get(GlobalConstant::LoginToken);
  if (token.empty()) {
    phonePanel->Open();
  } else {
    LogIn(LoginType::Token, token);
  }
}

void Window_Login::LogInByAccount() {
  LoginHelper::Login(Normalised(userNameIpt), Normalised(passwordIpt));
}

// The realm opens an account at its first login, so there is nothing to send.
void Window_Login::Register() {
  Log::Info("btnLogin click");
  Log::Info(Normalised(userNameIpt));
}

void Window_Login::OnWxLoginBackHotFix(const std::string& result) {
  if (std::ranges::count(result, GlobalConstant::ParameteSeparator) != 1) {
    return;
  }
  const size_t separator = result.find(GlobalConstant::ParameteSeparator);
  if (ParseInt(result.substr(0, separator)) == 0) {
    LogIn(LoginType::WechatCode, result.substr(separator + 1));
  } else {
    ShowTips("登陆失败");
  }
}

void Window_Login::LogIn(int loginType, std::string credential) {
  ShowBusy(true);
  LoginHelper::CommonLogin(loginType, std::move(credential));
}

}  // namespace Tavrel

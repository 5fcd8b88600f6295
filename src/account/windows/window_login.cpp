#include "account/windows/window_login.h"

#include <algorithm>

#include "account/model/login_helper.h"
#include "account/model/sdk_mgr.h"
#include "engine/storage/credentials.h"
#include "engine/storage/preferences.h"

namespace Tavrel {
namespace {

constexpr std::string_view kSavedLoginOutOfReach = "系统密钥环无响应，已保存的登录暂时打不开";

// Before a login that this run cannot keep: it holds only until the game ends, and the saved one
// opens again at a start that reaches its key.
void SayWhetherTheSavedLoginIsOutOfReach() {
  if (Credentials::IsOutOfReach()) {
    ShowTips(kSavedLoginOutOfReach);
  }
}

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

void Window_Login::LogInAsTourist() {
  SayWhetherTheSavedLoginIsOutOfReach();
  const std::string voucher = Credentials::Get(GlobalConstant::LoginVoucher);
  LogIn(LoginType::Tourist,
        voucher.empty() ? LoginHelper::CallJavaFuncStr("getDeviceID").value_or("") : voucher);
}

void Window_Login::LogInByWeChat() {
  SayWhetherTheSavedLoginIsOutOfReach();
  const std::string token = Credentials::Get(GlobalConstant::WechatLoginToken);
  if (token.empty()) {
    LoginHelper::CallJavaFunc("wxLogin");
  } else {
    LogIn(LoginType::WeChat, token);
  }
}

void Window_Login::LogInByPhone() {
  SayWhetherTheSavedLoginIsOutOfReach();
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

#include "account/windows/window_login.h"

#include <algorithm>

#include "account/model/login_helper.h"
#include "account/model/sdk_mgr.h"
#include "engine/storage/credentials.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "ui/services/flying_component.h"

namespace Tavrel {
namespace {

// A login of this run holds only until the game ends, and the saved one opens again at a start that
// reaches its key; or the player keeps this run's login, and the saved one is kept aside. Each text
// says only what is known of its case, in a few short lines for a phone's box.
constexpr std::string_view kKeyInTheKeyring =
    "已保存的登录暂时无法打开：\n它的密钥保存在系统的密钥环中，\n而密钥环现在无法使用。\n"
    "能使用那个密钥环时重新启动游戏，\n已保存的登录就会回来。\n是否现在就登录？";
constexpr std::string_view kKeyNotBeside =
    "已保存的登录暂时无法打开：\n游戏文件夹里没有能打开它的密钥，\n它可能在系统的密钥环中，\n"
    "而密钥环现在无法使用。\n是否现在就登录？";
constexpr std::string_view kNotReadInTime =
    "已保存的登录现在还读不出来：\n磁盘太慢或出错，或电脑太忙。\n可以先取消，稍后再点登录；\n"
    "现在登录，本次登录可能不会被保存。\n是否现在登录？";
// {0} the file, {1} what an unkept login costs.
constexpr std::string_view kMayNotRead =
    "已保存的登录无法打开：\n系统不允许游戏读取文件\n{0}。\n本次登录不会被保存：\n{1}\n"
    "是否现在登录？";
// {0} what an unkept login costs.
constexpr std::string_view kNoPlace =
    "游戏文件夹里 credentials.bin 的位置\n是一个文件夹，登录无法保存在那里。\n"
    "本次登录不会被保存：\n{0}\n是否现在登录？";
// {0} the old store's new name, {1} what an unkept login costs.
constexpr std::string_view kKeepThisLogin =
    "保存：旧登录改名为\n{0}\n留在游戏文件夹里（找回方法见说明）。\n不保存：{1}";
constexpr std::string_view kGuestUnkept = "本次的游客退出后无法找回。";
// The desktop's WeChat account follows the device id that the saved login holds.
constexpr std::string_view kWechatUnkept = "本次微信账号退出后找不回。";
constexpr std::string_view kLoginUnkept = "本次登录退出后失效。";
// {0} the name that it is kept under, {1} why it could not be opened.
constexpr std::string_view kSetAside =
    "已保存的登录无法打开\n（{1}），\n已改名为\n{0}\n留在游戏文件夹里。\n现在开始新的登录。";
// {0} what an unkept login costs, {1} why it could not be opened.
constexpr std::string_view kNotSetAside =
    "已保存的登录无法打开\n（{1}），\n也无法改名保留。\n"
    "为了不覆盖它，本次登录不会被保存：\n{0}";
constexpr std::string_view kNotKeptAside =
    "打不开的旧登录无法改名保留。\n它仍是 credentials.bin，没有被改动，\n"
    "能取得它的密钥时就会回来。\n本次登录只保留到游戏结束：\n{0}";

std::string_view WhyItDoesNotOpen(Credentials::Cause cause) {
  switch (cause) {
    case Credentials::Cause::KeyLost:
      return "它的密钥已丢失";
    case Credentials::Cause::Empty:
      return "文件是空的，内容已丢失";
    case Credentials::Cause::Unknown:
      return "文件已损坏或丢失了密钥";
    case Credentials::Cause::Damaged:
      break;
  }
  return "文件已损坏";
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
  WhileOpen(TellWhatIsSetAside());
}

// The common dialog lies on the top layer, over the notice, which stays beneath it. A player who
// quits the login screen without a login has been told too. Its one button begins nothing: the
// player then chooses how to log in. The dialogs are there from the frame after the screen's first.
Routine Window_Login::TellWhatIsSetAside() {
  while (true) {
    if (const Ref<FlyingComponent> dialogs = FlyingComponent::Instance();
        dialogs && !isLoginWaitingForSetAside) {
      if (const auto word = Credentials::WhatToTell(false);
          word.kind == Credentials::Word::Kind::SetAside) {
        dialogs->ShowNotice(Format(kSetAside, word.name, WhyItDoesNotOpen(word.cause)), {});
      }
    }
    co_await NextFrame();
  }
}

void Window_Login::ShowVersion() {
  const std::string version = Preferences::GetText("VersionTime");
  LoginHelper::State().Version = version;
  VersionText->SetText(Format("Ver.{0}\nChannel:{1}", version, LoginHelper::GetChannelId()));
}

std::string Window_Login::WhatAnUnkeptLoginCosts(void (Window_Login::*login)()) {
  if (login == &Window_Login::LogInAsTourist) {
    return std::string(kGuestUnkept);
  }
  return std::string(login == &Window_Login::LogInByWeChat ? kWechatUnkept : kLoginUnkept);
}

bool Window_Login::AsksBeforeLogin(void (Window_Login::*login)()) {
  const Credentials::Word word = Credentials::WhatToTell(true);
  if (word.kind == Credentials::Word::Kind::Pending) {
    WhileOpen(LogInOnceSetAside(login));
    return true;
  }
  return Tells(word, login);
}

bool Window_Login::Tells(const Credentials::Word& word, void (Window_Login::*login)()) {
  using Kind = Credentials::Word::Kind;
  const Ref<FlyingComponent> dialogs = FlyingComponent::Instance();
  const std::string cost = WhatAnUnkeptLoginCosts(login);
  switch (word.kind) {
    case Kind::SetAside:
      dialogs->ShowNotice(Format(kSetAside, word.name, WhyItDoesNotOpen(word.cause)),
                          Action(this, login));
      return true;
    case Kind::NotSetAside:
      dialogs->ShowNotice(Format(kNotSetAside, cost, WhyItDoesNotOpen(word.cause)),
                          Action(this, login));
      return true;
    case Kind::NotKeptAside:
      dialogs->ShowNotice(Format(kNotKeptAside, cost), Action(this, login));
      return true;
    case Kind::OutOfReach:
      return AsksWhetherToGoOnUnkept(word, login);
    case Kind::None:
    case Kind::Pending:
      break;
  }
  return false;
}

bool Window_Login::AsksWhetherToGoOnUnkept(const Credentials::Word& word,
                                           void (Window_Login::*login)()) {
  using Credentials::OutOfReach;
  if (mayLogInUnkept) {
    return false;
  }
  const Ref<FlyingComponent> dialogs = FlyingComponent::Instance();
  const std::string cost = WhatAnUnkeptLoginCosts(login);
  const Action logInUnkept(this, [this, login] {
    mayLogInUnkept = true;
    (this->*login)();
  });
  switch (word.why) {
    case OutOfReach::Unread:
      dialogs->ShowQuestion(std::string(kNotReadInTime), logInUnkept);
      return true;
    case OutOfReach::Refused:
      dialogs->ShowQuestion(Format(kMayNotRead, word.name, cost), logInUnkept);
      return true;
    case OutOfReach::NoPlace:
      dialogs->ShowQuestion(Format(kNoPlace, cost), logInUnkept);
      return true;
    default:
      break;
  }
  const std::string_view question =
      word.why == OutOfReach::Keyring ? kKeyInTheKeyring : kKeyNotBeside;
  // An account login keeps nothing of its own, so there is nothing to keep in the old one's place.
  if (login == &Window_Login::LogInByAccount || word.name.empty()) {
    dialogs->ShowQuestion(std::string(question), logInUnkept);
    return true;
  }
  const Action logInKept(this, [this, login] {
    Credentials::KeepAnew(Action(this, &Window_Login::LogInOnceKeptAside, login));
  });
  const std::string choice = Format(kKeepThisLogin, word.name, cost);
  const Action askWhetherToKeep(this, [choice, logInKept, logInUnkept] {
    FlyingComponent::Instance()->ShowChoice(choice, "保存", logInKept, "不保存", logInUnkept);
  });
  dialogs->ShowQuestion(std::string(question), askWhetherToKeep);
  return true;
}

Routine Window_Login::LogInOnceSetAside(void (Window_Login::*login)()) {
  isLoginWaitingForSetAside = true;
  Credentials::Word word;
  do {
    co_await NextFrame();
    word = Credentials::WhatToTell(true);
  } while (word.kind == Credentials::Word::Kind::Pending);
  isLoginWaitingForSetAside = false;
  if (!Tells(word, login)) {
    (this->*login)();
  }
}

void Window_Login::LogInOnceKeptAside(void (Window_Login::*login)()) {
  if (!Tells(Credentials::WhatToTell(true), login)) {
    (this->*login)();
  }
}

void Window_Login::LogInAsTourist() {
  if (AsksBeforeLogin(&Window_Login::LogInAsTourist)) {
    return;
  }
  const std::string voucher = Credentials::Get(GlobalConstant::LoginVoucher);
  LogIn(LoginType::Tourist,
        voucher.empty() ? LoginHelper::CallJavaFuncStr("getDeviceID").value_or("") : voucher);
}

void Window_Login::LogInByWeChat() {
  if (AsksBeforeLogin(&Window_Login::LogInByWeChat)) {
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
  if (AsksBeforeLogin(&Window_Login::LogInByPhone)) {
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
  if (AsksBeforeLogin(&Window_Login::LogInByAccount)) {
    return;
  }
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

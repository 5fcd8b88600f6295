/*
 * Sends the name and number to the server and acts on its verdict. Success marks the user as
 * verified, tells the settings window, closes this one and then checks whether the user is a
 * minor; failure leaves an empty form for another try.
 */
#include "account/windows/window_real_name.h"

#include "account/model/user_component.h"
#include "proto/common/login.h"
#include "proto/game/player.h"

namespace Tavrel::UI {
namespace {

// A minor has to log in again, which puts them under the play-time rule.
ZoVoid EndSessionOfMinor() {
  // Runs on after the window has closed, so it uses nothing of the window.
  const auto answer = co_await Call<A1001_GetUserInfo_G2C>(A1001_GetUserInfo_C2G{});
  if (answer.User && IsMinor(*answer.User)) {
    ShowTips("请重新登陆游戏");
    SessionComponent::Instance()->Session->Dispose();
  }
}

}  // namespace

void Window_RealName::Init() {
  OnSilentTap(closeBtn, &Window_RealName::Dismiss);
  OnSilentTap(submitBtn, &Window_RealName::Submit);
  Listen(&Window_RealName::OnVerdict);
}

void Window_RealName::Open() {
  AWindow::Open();
  ClearForm();
}

void Window_RealName::Dismiss() {
  if (UserComponent::Instance()->IsForceRealName) {
    ShowNotice("请进行实名认证");
  } else {
    Close();
  }
}

void Window_RealName::Submit() {
  // The flag drops further taps until ClearForm resets it, on a verdict or a new opening.
  if (!std::exchange(isSubmit, true)) {
    Send(Actor_SetRealName_NTT{.Name = nameInpput->GetText(), .Number = numberInput->GetText()});
  }
}

void Window_RealName::OnVerdict(const Actor_SetRealName_NTT& verdict) {
  ClearForm();
  if (verdict.Error != 0) {
    ShowTips("实名认证失败，请输入正确信息！");
    return;
  }
  ShowTips("您已完成实名认证！");
  UserComponent::Instance()->User->IsRealName = true;
  SendToWindow(WinEnum::Win_Setting, WinMsg::CloseRealName, "0");
  Close();
  EndSessionOfMinor();
}

void Window_RealName::ClearForm() {
  isSubmit = false;
  nameInpput->SetText("");
  numberInput->SetText("");
}

}  // namespace Tavrel::UI

#include "account/windows/phone_login_panel.h"

#include "account/model/login_helper.h"
#include "proto/common/login.h"

namespace Tavrel {
namespace {

constexpr int kSecondsBetweenCodes = 60;

}  // namespace

void PhoneLoginPanel::Init() {
  OnSilentTap(PanelCloseBtn, &PhoneLoginPanel::Close);
  OnSilentTap(PanelSubmitBtn, &PhoneLoginPanel::RequestCode);
  OnSilentTap(PhoneLoginBtn, &PhoneLoginPanel::SubmitCode);
}

void PhoneLoginPanel::Open() {
  AWindow::Open();
  PhoneInput->SetText("");
  CodeInput->SetText("");
}

void PhoneLoginPanel::SubmitCode() {
  OnLogin.Raise(PhoneInput->GetText() + GlobalConstant::ParameteSeparator + CodeInput->GetText());
}

ZoVoid PhoneLoginPanel::RequestCode() {
  if (cooldown.IsRunning()) {
    ShowTips("冷却中，请稍后再试");
    co_return;
  }
  OnBusy.Raise(true);
  try {
    const R2C_Login_GetSMSCode answer = co_await LoginHelper::GetSMSCode(PhoneInput->GetText());
    if (answer.Error == 0) {
      cooldown.Start(kSecondsBetweenCodes, {this, &PhoneLoginPanel::ShowCooldown});
    }
    ShowTips(answer.Message);
  } catch (const std::exception& error) {
    Log::Error(error);
  }
  OnBusy.Raise(false);
}

// The label counts the seconds still to wait once one has passed: 59 … 1, then "获取" again.
void PhoneLoginPanel::ShowCooldown(int64_t secondsLeft) {
  cooldownCover.SetActive(secondsLeft > 0);
  if (secondsLeft < kSecondsBetweenCodes) {
    submitLabel->SetText(secondsLeft > 0 ? ToText(secondsLeft) : "获取");
  }
}

}  // namespace Tavrel

// The login window's form for a phone number and the code that is sent to it.
#pragma once

#include "engine/widgets/input_field.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/window.h"

namespace Tavrel {

class PhoneLoginPanel : public AWindow {
 public:
  void Open() override;

  // With the number, "|" and the code.
  Signal<std::string> OnLogin;
  // True while a code is being asked for.
  Signal<bool> OnBusy;

 private:
  void Init() override;
  void SubmitCode();
  ZoVoid RequestCode();
  void ShowCooldown(int64_t secondsLeft);

  Bound<InputField> PhoneInput{this, "PhoneInput"};
  Bound<InputField> CodeInput{this, "CodeInput"};
  Bound<Button> PanelSubmitBtn{this, "SubmitBtn"};
  Bound<Node> cooldownCover{this, "SubmitBtn/Gray"};
  Bound<Text> submitLabel{this, "SubmitBtn/Text"};
  Bound<Button> PanelCloseBtn{this, "CloseBtn"};
  Bound<Button> PhoneLoginBtn{this, "PhoneLoginBtn"};

  Countdown cooldown;
};

}  // namespace Tavrel

// The login screen: as a guest, by WeChat, by phone or by account.
#pragma once

#include "account/windows/phone_login_panel.h"
#include "engine/storage/credentials.h"
#include "engine/widgets/input_field.h"
#include "ui/widgets/window.h"

namespace Tavrel {

class Window_Login : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowVersion();

  // Tells, once, of a saved login that the reading has set aside under a new name, as soon as
  // that is known while the window is open, whether or not the player taps a login.
  Routine TellWhatIsSetAside();
  // True when the player is first told what became of a saved login that could not be opened, or
  // asked whether to log in without keeping it; `login` follows.
  bool AsksBeforeLogin(void (Window_Login::*login)());
  bool Tells(const Credentials::Word& word, void (Window_Login::*login)());
  bool AsksWhetherToGoOnUnkept(const Credentials::Word& word, void (Window_Login::*login)());
  // A tap while the reading moves the saved login aside waits for the move, then tells it.
  Routine LogInOnceSetAside(void (Window_Login::*login)());
  void LogInOnceKeptAside(void (Window_Login::*login)());
  static std::string WhatAnUnkeptLoginCosts(void (Window_Login::*login)());
  void LogInAsTourist();
  void LogInByWeChat();
  void LogInByPhone();
  void LogInByAccount();
  void Register();
  void OnWxLoginBackHotFix(const std::string& result);
  void LogIn(int loginType, std::string credential);
  void ShowBusy(bool isBusy) { LoadTrans.SetActive(isBusy); }

  Bound<Button> btnTouristLogin{this, "btnTouristLogin"};
  Bound<Button> btnWechatLogin{this, "btnWechatLogin"};
  Bound<Button> btnPhoneLogin{this, "btnPhoneLogin"};
  Bound<Button> btnLogin{this, "btnLogin"};
  Bound<Button> btnRegister{this, "btnRegister"};
  Bound<InputField> userNameIpt{this, "userName"};
  Bound<InputField> passwordIpt{this, "password"};
  Bound<Text> VersionText{this, "Text"};
  Bound<Node> LoadTrans{this, "Load"};

  Ref<PhoneLoginPanel> phonePanel;
  // Asked once a run.
  bool mayLogInUnkept = false;
  // A tap waits for the store that the reading is setting aside: it tells what became of it.
  bool isLoginWaitingForSetAside = false;
};

}  // namespace Tavrel

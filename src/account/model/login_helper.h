// Carries a login through the realm server and the gate to the lobby screen.
//
// Msg::LoginResultMsg tells how it goes: true once the realm has accepted, false when it has
// failed.
#pragma once

#include <optional>
#include <string>

#include "account/model/login_constants.h"
#include "core/tasks/task.h"
#include "engine/host/host.h"
#include "proto/common/login.h"

namespace ZoHotfix {

namespace HardwareInfos {
// One of PlatformType.
int GetPlatformType();
}  // namespace HardwareInfos

namespace LoginHelper {

struct LoginState {
  // An attempt waits for the realm's answer, and no other can begin.
  bool IsInLogin = false;
  // Of the latest attempt.
  int HistoryLoginType = 0;
  std::string HistoryDataStr;
  // The last that the host gave.
  std::string IMEI;
  std::string OAID;
  // As the login window shows it.
  std::string Version;
};

LoginState& State();

// Reports failure 10 seconds after it began, whatever has become of it by then.
ZoVoid CommonLogin(int loginType, std::string dataStr, bool isReconnection = false);
// The account login. It stores no credentials, and the server asks for no password.
ZoVoid Login(std::string account, std::string password);

// Fails when the realm cannot be reached or stays silent.
ZoTask<R2C_Login_GetSMSCode> GetSMSCode(std::string phonenum, std::string deviceid = {});

int GetChannelId();
std::string GetDeviceId();

// Calls into the host. A failure is logged, and gives no text.
void CallJavaFunc(std::string_view name, const HostArguments& args = {});
std::optional<std::string> CallJavaFuncStr(std::string_view name, const HostArguments& args = {});

}  // namespace LoginHelper
}  // namespace ZoHotfix

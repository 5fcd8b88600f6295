// Follows the state of the connection to the gate and reacts to its loss. Whatever their names say,
// these work on sessions of any transport. The game's own login does not use them.
#pragma once

#include "core/components/entity.h"
#include "engine/kit/signal.h"
#include "net/model/session.h"
#include "proto/fwd.h"

namespace ZoHotfix {

namespace KCPNetWorkState {
inline constexpr std::string_view BebeingConnect = "BebeingConnect";
inline constexpr std::string_view Connect = "Connect";
inline constexpr std::string_view Disconnectl = "Disconnectl";
}  // namespace KCPNetWorkState

// Each change is logged, sets the state and raises its signal.
class KCPStateManage : public Component, public HasInstance<KCPStateManage> {
 public:
  void Awake() { BecomeInstance(); }

  void StartConnect();
  void ConnectSuccess(const A0003_LoginGate_G2C& answer);
  void ConnectFailure();
  // Its signal comes a second later.
  ZoVoid ConnectLost();
  void StartReconnection();
  void AgainConnectSuccess(const A0003_LoginGate_G2C& answer);
  void AgainConnectFailure();
  void DisconnectInitiative();

  bool IsConnectedOrConnecting() const;

  // Empty until the first change.
  std::string_view pKCPNetWorkState;

  Signal<> pStartConnectCall;
  Signal<const A0003_LoginGate_G2C&> pConnectSuccessCall;
  Signal<> pConnectFailureCall;
  Signal<> pConnectLostCall;
  Signal<> pStartReconnectionCall;
  Signal<const A0003_LoginGate_G2C&> pAgainConnectSuccessCall;
  Signal<> pAgainConnectFailureCall;
  Signal<> pInitiativeDisconnectCall;

 private:
  void Enter(std::string_view state, std::string_view logLine);
};

// Starts the heartbeat after a login, and reconnects after a loss.
class KCPLocalizationDispose : public Component {
 public:
  void Awake();
  // The player's answer to "try again?".
  static void ConnectFailureConift(bool retry);
};

// Owns the other two, and reads the errors with which the sessions end.
class KCPUseManage : public Entity, public HasInstance<KCPUseManage> {
 public:
  void Awake();

  // The login is the account's business, so this only passes the request on to `OnLogin`.
  void LoginAndConnect(int32_t loginType, const std::string& dataStr, bool isReconnection);
  // With the type and the data of the last login.
  void AgainLoginAndConnect(bool isReconnection);
  void Reconnection();
  void InitiativeDisconnect();

  void RealmSessionDisposeCallback(const Ref<ZoModel::Session>& session) const;
  void GateSessionDisposeCallback(const Ref<ZoModel::Session>& session) const;

  Callback<int32_t, const std::string&, bool> OnLogin;
  Action mSocketCantConnectCall;

 private:
  Ref<KCPStateManage> stateManage;
  int32_t lastLoginType = 0;
  std::string lastLoginData;
};

}  // namespace ZoHotfix

/*
 * Keeps one state for the connection to the gate and turns each change into a log line and a
 * signal. Methods such as ConnectSuccess only record and announce what their caller reports. The
 * end of a gate session enters through GateSessionDisposeCallback, passes through ConnectLost and
 * its pause, and reaches Reconnection, which repeats the last login through OnLogin.
 */
#include "net/optional/connection_managers.h"

#include "core/components/game.h"
#include "core/log.h"
#include "core/tasks/delay.h"
#include "net/hotfix/heartbeat_component.h"
#include "proto/error_code.h"

namespace ZoHotfix {
namespace {

using namespace ErrorCode;
using namespace KCPNetWorkState;

constexpr int64_t kPauseAfterLoss = 1'000;

// It takes the session that is current when the signal is raised, so SessionComponent must hold
// the new one before a success is reported.
void StartHeartbeat() {
  SessionComponent::Instance()->Session->AddComponent<HeartbeatComponent>();
}

}  // namespace

void KCPStateManage::Enter(std::string_view state, std::string_view logLine) {
  Log::Debug(logLine);
  // Callers raise their signal after this, so a listener already sees the new state. Only a view
  // is kept, so the text must outlive the component, as the constants do.
  pKCPNetWorkState = state;
}

bool KCPStateManage::IsConnectedOrConnecting() const {
  return pKCPNetWorkState == Connect || pKCPNetWorkState == BebeingConnect;
}

void KCPStateManage::StartConnect() {
  Enter(BebeingConnect, "开始连接");
  pStartConnectCall.Raise();
}

void KCPStateManage::ConnectSuccess(const A0003_LoginGate_G2C& answer) {
  Enter(Connect, "连接成功");
  pConnectSuccessCall.Raise(answer);
}

void KCPStateManage::ConnectFailure() {
  Enter(Disconnectl, "连接失败");
  pConnectFailureCall.Raise();
}

ZoVoid KCPStateManage::ConnectLost() {
  Enter(Disconnectl, "连接断开");
  co_await Delay(kPauseAfterLoss);
  // The component may have been disposed during the pause. If a new connection has begun
  // meanwhile, the signal still comes, and Reconnection turns it down by the state.
  if (!IsDisposed()) {
    pConnectLostCall.Raise();
  }
}

void KCPStateManage::StartReconnection() {
  Enter(BebeingConnect, "开始重连");
  pStartReconnectionCall.Raise();
}

void KCPStateManage::AgainConnectSuccess(const A0003_LoginGate_G2C& answer) {
  Enter(Connect, "重连成功");
  pAgainConnectSuccessCall.Raise(answer);
}

void KCPStateManage::AgainConnectFailure() {
  Enter(Disconnectl, "重连失败");
  pAgainConnectFailureCall.Raise();
}

void KCPStateManage::DisconnectInitiative() {
  Enter(Disconnectl, "主动连接断开");
  pInitiativeDisconnectCall.Raise();
}

void KCPLocalizationDispose::Awake() {
  const Ref<KCPStateManage> state = KCPStateManage::Instance();
  state->pConnectLostCall(this, [] { KCPUseManage::Instance()->Reconnection(); });
  state->pConnectSuccessCall(this, &StartHeartbeat);
  state->pAgainConnectSuccessCall(this, &StartHeartbeat);
}

void KCPLocalizationDispose::ConnectFailureConift(bool retry) {
  if (retry) {
    // False makes this an ordinary login for OnLogin, and StartReconnection is not involved. A
    // refusal does nothing.
    Game::Scene()->GetComponent<KCPUseManage>()->AgainLoginAndConnect(false);
  }
}

void KCPUseManage::Awake() {
  // The state manager comes first, because the Awake of the next component subscribes through its
  // Instance.
  stateManage = AddComponent<KCPStateManage>();
  AddComponent<KCPLocalizationDispose>();
  BecomeInstance();
}

void KCPUseManage::LoginAndConnect(int32_t loginType, const std::string& dataStr,
                                   bool isReconnection) {
  lastLoginType = loginType;
  // AgainLoginAndConnect passes this very member as `dataStr`, so this may be a self-assignment,
  // which std::string allows.
  lastLoginData = dataStr;
  OnLogin(loginType, dataStr, isReconnection);
}

void KCPUseManage::AgainLoginAndConnect(bool isReconnection) {
  LoginAndConnect(lastLoginType, lastLoginData, isReconnection);
}

void KCPUseManage::Reconnection() {
  if (stateManage->IsConnectedOrConnecting()) {
    Log::Warning("正在连接 请不要重复连接 或已经成功连接");
    return;
  }
  try {
    // The state changes before the login starts, so a second call in the meantime stops at the
    // check above.
    stateManage->StartReconnection();
    AgainLoginAndConnect(true);
  } catch (const std::exception& error) {
    Log::Error(error);
    throw;
  }
}

void KCPUseManage::InitiativeDisconnect() {
  if (!stateManage->IsConnectedOrConnecting()) {
    return;
  }
  if (const Ref<Session> gate = SessionComponent::Instance()->Session) {
    gate->Dispose();
  }
  stateManage->DisconnectInitiative();
}

void KCPUseManage::RealmSessionDisposeCallback(const Ref<ZoModel::Session>& session) const {
  if (!session) {
    return;
  }
  const int32_t error = session->Error();
  if (error == ERR_Success) {
    Log::Debug("验证服Session正常销毁");
    return;
  }
  // Any error raises this call; the branches below only choose a log line.
  mSocketCantConnectCall();
  if (error == ERR_KcpCantConnect || error == ERR_SocketCantSend) {
    Log::Error("验证服ERR_KcpCantConnect");
  } else if (error == ERR_SocketError) {
    Log::Error("验证服ERR_SocketDisconnected");
  }
  Log::Debug("验证服Session销毁 ErrorCode:{0}", error);
}

void KCPUseManage::GateSessionDisposeCallback(const Ref<ZoModel::Session>& session) const {
  if (!session) {
    return;
  }
  const int32_t error = session->Error();
  if (error == ERR_Success) {
    Log::Debug("网关Session正常销毁");
    return;
  }
  // Only a gate that could not be reached is reported this way. Every other error counts as a loss
  // and leads to a reconnection after the pause.
  if (error == ERR_KcpCantConnect) {
    mSocketCantConnectCall();
  } else {
    stateManage->ConnectLost();
  }
  Log::Debug("网关Session销毁 ErrorCode:{0}", error);
}

}  // namespace ZoHotfix

/*
 * Checks how the connection managers react when a session ends, fails or logs in, judged by the
 * lines they log and by a counter that mSocketCantConnectCall raises. To end a session, a test
 * sets an error on the gate's model session and calls the dispose callbacks itself, so no socket
 * has to break. The fixture clears the log last, so that a test reads only what its own steps
 * wrote.
 */
#include "net/optional/connection_managers.h"

#include "net/hotfix/heartbeat_component.h"
#include "net/optional/registration.h"
#include "net_support/net_test.h"
#include "proto/common/login.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;

class ConnectionManagers : public Testing::NetTest {
 protected:
  ConnectionManagers() {
    RegisterConnectionManagers(hotfixTypes);
    StartNet();
    gate = Connect();
    manager = Game::Scene()->AddComponent<KCPUseManage>();
    manager->mSocketCantConnectCall = [this] { ++failures; };
    state = KCPStateManage::Instance();
    log.clear();
  }

  std::vector<std::string> TakeLog() {
    std::vector<std::string> lines;
    // The exchange empties the log, so each call returns only the lines written since the one
    // before.
    for (const Testing::LogEntry& entry : std::exchange(log, {})) {
      lines.push_back(entry.text);
    }
    return lines;
  }

  const Ref<ZoModel::Session>& EndedWith(int32_t error) {
    gate->ModelSession()->SetError(error);
    return gate->ModelSession();
  }

  Ref<Session> gate;
  Ref<KCPUseManage> manager;
  Ref<KCPStateManage> state;
  int failures = 0;
};

TEST_F(ConnectionManagers, ALostGateIsReconnectedOnceASecondLater) {
  manager->GateSessionDisposeCallback(EndedWith(10050));
  Wait(0.9);
  EXPECT_THAT(TakeLog(), ElementsAre("连接断开", "网关Session销毁 ErrorCode:10050"));
  // 0.9 + 0.2 = 1.1 seconds passes the one-second mark. By then the reconnection has begun by
  // itself, so the manual call adds only its refusal.
  Wait(0.2);
  manager->Reconnection();
  EXPECT_THAT(TakeLog(), ElementsAre("开始重连", "正在连接 请不要重复连接 或已经成功连接"));
  EXPECT_EQ(failures, 0);
}

TEST_F(ConnectionManagers, OnlyASessionThatEndsWithAnErrorCountsAsAFailure) {
  for (const int32_t error : {0, 102005}) {
    manager->RealmSessionDisposeCallback(EndedWith(error));
    manager->GateSessionDisposeCallback(EndedWith(error));
  }
  EXPECT_THAT(
      TakeLog(),
      ElementsAre("验证服Session正常销毁", "网关Session正常销毁", "验证服ERR_KcpCantConnect",
                  "验证服Session销毁 ErrorCode:102005", "网关Session销毁 ErrorCode:102005"));
  EXPECT_EQ(failures, 2);
}

TEST_F(ConnectionManagers, ALoginStartsTheHeartbeatAndOnlyThenCanBeDisconnected) {
  manager->InitiativeDisconnect();
  EXPECT_FALSE(gate->IsDisposed());
  state->ConnectSuccess({});
  EXPECT_TRUE(gate->GetComponent<HeartbeatComponent>());
  manager->InitiativeDisconnect();
  EXPECT_TRUE(gate->IsDisposed());
  EXPECT_EQ(state->pKCPNetWorkState, "Disconnectl");
}

}  // namespace
}  // namespace ZoHotfix

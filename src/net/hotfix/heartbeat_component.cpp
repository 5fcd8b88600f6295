#include "net/hotfix/heartbeat_component.h"

#include "core/kw_debug.h"
#include "core/tasks/timer_component.h"
#include "engine/socket/reachability.h"
#include "engine/socket/socket.h"
#include "net/model/session.h"
#include "proto/common/login.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kBeatMilliseconds = 10'000;
constexpr int64_t kNetworkCheckMilliseconds = 1'000;

ZoVoid WatchNetwork(Ref<Session> session) {
  while (!session->IsDisposed()) {
    co_await Delay(kNetworkCheckMilliseconds);
    if (InternetReachability() == Reachability::None && !session->IsDisposed()) {
      session->CloseAsLost(static_cast<int32_t>(SocketError::NetworkDown));
    }
  }
}

}  // namespace

void HeartbeatComponent::Awake() {
  const Ref<Session> session = GetParent<Session>();
  WatchNetwork(session);
  Beat(session);
}

// A beat that has been waited for is sent even if the session has closed meanwhile: its failure is
// how an idle player learns of the loss.
ZoVoid HeartbeatComponent::Beat(Ref<Session> session) {
  while (!IsDisposed()) {
    co_await Delay(kBeatMilliseconds);
    if (session->IsRetired()) {
      co_return;
    }
    session->Send(C2G_Heartbeat{});
    KwDebug::Log("发送心跳");
  }
}

}  // namespace ZoHotfix

// Added to the gate session: keeps it alive, and closes it when the device loses its network.
#pragma once

#include "net/hotfix/session.h"

namespace ZoHotfix {

class HeartbeatComponent : public Component {
 public:
  void Awake();

 private:
  ZoVoid Beat(Ref<Session> session);
};

}  // namespace ZoHotfix

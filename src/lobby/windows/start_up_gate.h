// What meets the player first after each login: the guide, the real-name demand, a queued popup or
// the play-time rule for minors.
#pragma once

#include "account/model/user_component.h"

namespace ZoHotfix {

class StartUpGate {
 public:
  void OnPreloaded();
  // Does nothing until both the windows and this login's user record are there.
  void RunWhenReady();

 private:
  bool isPreloaded = false;
  OncePerLogin once;
};

}  // namespace ZoHotfix

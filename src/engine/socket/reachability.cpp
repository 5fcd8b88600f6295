#include "engine/socket/reachability.h"

#include "engine/kit/global.h"

namespace Engine {
namespace {

struct Network {
  Reachability reachability = Reachability::LocalNetwork;
};

}  // namespace

Reachability InternetReachability() {
  return Global<Network>().reachability;
}

void SetInternetReachability(Reachability reachability) {
  Global<Network>().reachability = reachability;
}

}  // namespace Engine

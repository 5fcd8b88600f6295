// The bag.

#include "proto/common/items.h"
#include "standin/features/features.h"

namespace Server {

namespace {

Actor_BagInfo SendBag(Player& player) {
  return {.Items = player.Bag()};
}

}  // namespace

void AddBag(GameServer& server) {
  server.On<Actor_BagInfo>(&SendBag);
}

}  // namespace Server

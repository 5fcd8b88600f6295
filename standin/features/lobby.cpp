// What the lobby asks first: the user, the maps, its room and the configuration.

#include "proto/common/login.h"
#include "proto/game/player.h"
#include "proto/game/rooms.h"
#include "standin/catalogue/vip.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"
#include "standin/http/http_server.h"

namespace Server {

namespace {

constexpr const char* kGameId = "1008";

A1001_GetUserInfo_G2C SendUser(Player& player) {
  // A copy, so the values filled in below reach the client without changing the stored profile.
  // The balances come from the player's items and the VIP level is worked out anew for each
  // request.
  User user = player.profile;
  user.Gold = player.Count(kGold);
  user.RedDiamond = player.Count(kRedDiamond);
  user.Pearl = player.Count(kPearl);
  user.VIP = VipLevel(player);
  user.IsOnLine = true;
  user.ServerTime = player.Game().DateText();
  return {.User = user};
}

// The list is fixed and the same for every player.
G2C_GetLobbyMapInfo SendMaps(Player& /*player*/) {
  return {.LobbyMapInfos = {{.Id = 1, .MapName = "藏宝矿洞", .IsEnable = 1},
                            {.Id = 2, .MapName = "星际战场", .IsEnable = 1}}};
}

G2C_StartMatch_Back JoinLobby(Player& player) {
  // Features that listen for EnteredLobby do their part here, before the empty answer is returned.
  player.Game().Raise(player, EnteredLobby{});
  return {};
}

Actor_GetServerConfig SendConfig(Player& player) {
  // Both addresses are built on the server's own HTTP address, so the client fetches its products
  // and pays at the server that sent the configuration.
  const std::string site = player.Game().Http().Url();
  Actor_GetServerConfig config{.ListAddress = site + kProductListPath,
                               .OrderAddress = site + kPaymentPath,
                               .GameId = kGameId,
                               .VipInfo = VipTable(),
                               .Items = AllItems()};
  // The goods come from the same catalogue that purchases refer to, so a new good there shows up
  // here without a change. Its items travel as JSON text in Expand.
  for (const Good& good : AllGoods()) {
    config.Charges.push_back({.ChargeId = good.id,
                              .Name = good.name,
                              .Price = good.yuan,
                              .Expand = good.ItemsJson(),
                              .Gold = good.gold});
  }
  return config;
}

}  // namespace

void AddLobby(GameServer& server) {
  // The types named here are the requests; the answer is whatever type the handler returns.
  // Actor_GetServerConfig serves as both.
  server.On<A1001_GetUserInfo_C2G>(&SendUser);
  server.On<C2G_GetLobbyMapInfo>(&SendMaps);
  server.On<C2G_StartMatch_Req>(&JoinLobby);
  server.On<Actor_GetServerConfig>(&SendConfig);
}

}  // namespace Server

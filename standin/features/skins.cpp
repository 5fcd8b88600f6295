/*
 * Keeps which skins a player owns, until when, and which one is worn, all in the player's Skins
 * state. Equip and GrantSkin change that state and finish with PushSkins, which sends the complete
 * list; the same function answers a request for the list and runs when a battle begins. A purchase
 * comes in as an event and passes through DeliverPack to GrantSkin. A skin that runs out stays in
 * the map, and CanWear compares its date with the clock on each call.
 */
#include "standin/features/skins.h"

#include <algorithm>
#include "proto/game/weapons.h"
#include "standin/features/battle.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr std::time_t kSecondsPerDay = 24L * 3600;
constexpr int64_t kDaysPerPack = 30;

bool CanWear(Player& player, int32_t skinId) {
  const auto& owned = player.State<Skins>().expiryById;
  return owned.contains(skinId) && owned.at(skinId) > player.Game().Date();
}

void PushSkins(Player& player) {
  const auto& skins = player.State<Skins>();
  Actor_GetUserSkin list;
  for (const auto& [id, expiry] : skins.expiryById) {
    const std::string expiryText = player.Game().DateText(expiry - player.Game().Date());
    list.UserSkinDatas.push_back(
        {.SkinId = id, .IsEquiped = id == skins.equipped, .ExpireTime = expiryText});
    // The worn skin may have run out since it was put on, and then the current skin fields keep
    // their defaults.
    if (id == skins.equipped && CanWear(player, id)) {
      list.CurrentSkinId = id;
      list.CurrentSkinExpireTime = expiryText;
    }
  }
  player.Push(list);
}

void Equip(Player& player, Actor_PlayerSkinEquip request) {
  Require(request.SkinId == 0 || CanWear(player, request.SkinId), "皮肤未拥有或已过期");
  player.State<Skins>().equipped = request.SkinId;
  request.Message = "装备成功";
  player.Push(request);
  PushSkins(player);
}

// The client says so: "皮肤购买且装备成功！".
void DeliverPack(Player& player, const Purchased& purchase) {
  if (purchase.good.id == kSkinGood) {
    // Set before GrantSkin, so that the list pushed from there already shows the skin as worn.
    player.State<Skins>().equipped = kPackSkin;
    GrantSkin(player, kPackSkin, kDaysPerPack);
  }
}

}  // namespace

Skins::Skins(const Player& player) {
  if (player.career == Career::Veteran) {
    expiryById[kPhoenixSkin] = player.Game().Date() + kDaysPerPack * kSecondsPerDay;
  }
}

void GrantSkin(Player& player, int32_t skinId, int64_t days) {
  std::time_t& expiry = player.State<Skins>().expiryById[skinId];
  // With 5 days left, 30 more make 35. A new id starts at 0 and a lapsed one lies in the past, so
  // max counts both from now.
  expiry = std::max(expiry, player.Game().Date()) + days * kSecondsPerDay;
  PushSkins(player);
}

void AddSkins(GameServer& server) {
  server.On<Actor_GetUserSkin>(&PushSkins);
  server.On<Actor_PlayerSkinEquip>(&Equip);
  server.When<BattleBegan>(&PushSkins);
  server.When<Purchased>(&DeliverPack);
}

}  // namespace Server

// The player's cannon multiples and batteries, the room that they are in, and the way into the
// lobby's room.
#pragma once

#include "account/model/lookup.h"
#include "core/tasks/task.h"
#include "proto/common/records.h"

namespace ZoHotfix::MapHelper {

inline constexpr int kBattleMapId = 2;
inline constexpr int kLobbyMapId = 100;

// 0 until a room has been entered.
int& CurrentMapId();

// In the server's order. Each push refills its list.
std::vector<CannonMultipleInfo>& CannonMultipleInfos();
std::vector<BatteryInfo>& BatteryInfos();

int GetInBattleCount();

Optional<CannonMultipleInfo> GetEquipedCannonMultipleInfo();
Optional<CannonMultipleInfo> GetCannonMultipleInfoByLevel(int64_t level);
Optional<CannonMultipleInfo> GetCannonMultipleInfoByWeapon(std::string_view path);
// The highest that is unlocked, or else the first of all.
Optional<CannonMultipleInfo> CannonMultipleMaxUnloCkInfo();

// Bring the list in step with the server's answer to equipping or unlocking. An unlocked one is
// not equipped; it is given back if the list has it.
void MarkCannonMultipleEquipped(int32_t cannonMultipleId);
Optional<CannonMultipleInfo> MarkCannonMultipleUnlocked(int32_t cannonMultipleId);
// A pickaxe found in the cave, which the server unlocked as the rock broke. False when the list has
// none of that level.
bool MarkPickaxeFound(int64_t level);

// The answer's list of LobbyMapInfo comes under Msg::LobbyMaps.
ZoVoid GetLobbyMapInfo();
// Joins the lobby's room and, a second later, asks for everything that the lobby and battle show.
ZoVoid StartMatch();

// Joins a battle room for one or two, and goes to the map screen.
void EnterBattle(int playerCount);

}  // namespace ZoHotfix::MapHelper

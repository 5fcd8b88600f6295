// The ways onto the board and off it.
#pragma once

namespace ZoHotfix::CaveTravel {

// From the first layer.
void EnterStage(int stage);
// Where the player left it.
void ContinueStage(int stage);
// Whether the player came from a stage is remembered, and decides the way back.
void EnterTreasureMap(int mapId);
void LeaveForTown();

// Switching it off also ends the repeating of the player's last tap.
void SetAutoPick(bool isOn);

}  // namespace ZoHotfix::CaveTravel

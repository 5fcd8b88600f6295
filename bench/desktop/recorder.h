// Plays the desktop benchmark's way into a battle and its tour of the windows on the headless
// client, which tells where each tap lands.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace Bench {

struct Tap {
  std::string path;
  // In the screen's pixels, from its top left.
  Engine::Vec2 pixel;
};

struct WayIn {
  Tap closeNotice;
  Tap userName;
  Tap logIn;
  Tap enterBattle;
  Tap automaticFire;
};

// The account that plays: a rich player, who can fire for half an hour.
inline constexpr const char* kAccount = "veteran";

// The account that tours the windows: an ordinary player, whose battles are the monster-hero mode.
inline constexpr const char* kTourAccount = "hero";

// A tap, and how long the player then looks at what it opened.
struct TourStep {
  Tap tap;
  double seconds = 0;
};

// A player's round of the windows, from the lobby back to it: the shop, mail, ranks, welfare and
// the others, the cave and a battle. Every round after the first may differ from it (the cave asks
// whether to go on where the last visit ended), so both are kept.
struct Tour {
  std::vector<TourStep> first;
  std::vector<TourStep> again;
};

// Logs in as kTourAccount and plays two rounds.
Tour RecordTour();

// Logs in as kAccount, enters the battle and switches automatic fire on.
WayIn RecordWayIn();

}  // namespace Bench

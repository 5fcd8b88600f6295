// Plays the desktop benchmark's way into a battle on the headless client, which tells where each
// tap lands, and records frames of that battle for the bare replay.
#pragma once

#include <filesystem>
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

// Records a frame every `interval` seconds of the battle, from `from` seconds after automatic fire
// was switched on, for `seconds`.
WayIn RecordBattle(const std::filesystem::path& file, double from, double seconds, double interval);

}  // namespace Bench

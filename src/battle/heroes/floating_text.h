// What damage numbers and floating multiples share: digits as sprites, and the jump.
#pragma once

#include <string>
#include <string_view>

#include "core/namespaces.h"
#include "engine/motion/tween.h"

namespace ZoModel::FloatingText {

// Appends a sprite tag for each digit, counted from `firstSprite`. Other characters have no sprite.
void AppendDigits(std::string& tags, std::string_view digits, int firstSprite = 0);

// One second: up, off to a side, and back down. The node's parent stands at the world's origin.
Tween Jump(Node text);

}  // namespace ZoModel::FloatingText

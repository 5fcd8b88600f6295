// A model's named animations: keyframes over its child nodes, relative to their rest pose.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/motion/ease.h"

namespace Engine {

// What a channel drives, and what the numbers of its keyframes mean.
enum class ClipProperty {
  Position,  // x, y: canvas units added to the rest position
  Rotation,  // degrees added to the rest rotation
  Scale,     // x, y: factors of the rest scale
  Opacity,   // a factor of the rest opacity
  Tint,      // r, g, b, a: factors of the rest colour of the node's graphic
  Visible,   // 1 or 0, held until the next keyframe
};

using ClipValue = std::array<float, 4>;

struct Keyframe {
  float time = 0;
  ClipValue value{};
  // Of the way from the keyframe before to this one.
  Ease ease = Ease::Linear;
};

struct ClipChannel {
  // From the animator's node; empty for that node itself.
  std::string path;
  ClipProperty property = ClipProperty::Position;
  // At least one, in order of time. The first holds before its time and the last after.
  std::vector<Keyframe> keys;
};

struct Clip {
  float seconds = 0;
  std::vector<ClipChannel> channels;
};

struct ClipSet {
  std::map<std::string, Clip, std::less<>> clips;
};

}  // namespace Engine

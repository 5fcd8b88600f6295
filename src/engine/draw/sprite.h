// A picture that images show. One pixel is one canvas unit.
#pragma once

#include <string_view>

#include "engine/geometry.h"
#include "engine/kit/ref.h"

namespace Engine {

class Sprite {
 public:
  // From the bytes of a PNG or JPEG file; empty when they are neither. The pixels reach the
  // renderer only when the sprite is first drawn.
  static Ref<Sprite> Decode(std::string_view bytes);

  Vec2 Size() const;
};

}  // namespace Engine

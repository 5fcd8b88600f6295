// Turns a right click on the map into a point of the units' world, and into a message ready to
// send.
#pragma once

#include <optional>

#include "core/components/component.h"
#include "proto/common/outer.h"
#include "samples/units/space.h"

namespace ZoHotfix {

class OperaComponent : public Component {
 public:
  void Awake();
  void Update();

  Vector3 ClickPoint;
  int mapMask = 0;
  Frame_ClickMap frameClickMap;

 private:
  // Since the last Update.
  std::optional<Vec2> click;
};

}  // namespace ZoHotfix

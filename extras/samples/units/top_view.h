// How the units' world appears in the flat scene: from straight above, with "ahead" at the top.
#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "samples/units/space.h"

namespace ZoModel {

struct MainCamera {
  static MainCamera& Get();

  // The nearest point under a point of the canvas that lies on an active node of one of the layers,
  // which are the bits of `layerMask`. A node is flat, at the height of its Pose or else at 0.
  std::optional<Vector3> Raycast(Vec2 pointer, float maxDistance, int layerMask) const;

  Vector3 position{0, 10, 0};
};

// A node's place in that world. It keeps the node where the camera sees that place.
class Pose : public Behaviour {
 public:
  Vector3 position;
  Quaternion rotation;

 private:
  void OnLayout() override;
};

}  // namespace ZoModel

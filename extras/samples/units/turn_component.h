// Turns its unit, over a time or at once.
#pragma once

#include "samples/units/unit.h"

namespace ZoModel {

// Angles are as PositionHelper::GetAngleToQuaternion reads them. A point at which the unit stands
// has no direction, and turns nothing.
class TurnComponent : public Component {
 public:
  static constexpr float kUsualSeconds = 0.1f;

  void Turn(Quaternion rotation, float turnTime = kUsualSeconds);
  void Turn(Vector3 targetPoint, float turnTime = kUsualSeconds);
  void Turn(float angle, float turnTime = kUsualSeconds);
  void Turn2D(Vector3 direction, float turnTime = kUsualSeconds);

  void TurnImmediately(Quaternion rotation);
  void TurnImmediately(Vector3 targetPoint);
  void TurnImmediately(float angle);

  void Update();

 private:
  struct Turning {
    Quaternion from;
    Quaternion to;
    float seconds = 0;
    float elapsed = 0;
  };

  std::optional<Quaternion> Facing(Vector3 point) const;
  void OnDispose() override { turning.reset(); }

  std::optional<Turning> turning;
};

}  // namespace ZoModel

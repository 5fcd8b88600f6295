// Moves its unit along a straight line at a steady speed.
#pragma once

#include "core/tasks/task.h"
#include "samples/units/unit.h"

namespace ZoModel {

class MoveComponent : public Component {
 public:
  // Completes on arrival, and at once when the unit is there or already on its way there. A move
  // that is cancelled or replaced never completes. The speed is in world units a second.
  ZoTask<> MoveToAsync(Vector3 target, float speedValue, const CancellationToken& token = {});
  void Update();

  Vector3 Target;

 private:
  void Cancel(int64_t move);
  void OnDispose() override { moveTcs.reset(); }

  Vector3 startPos;
  int64_t startTime = 0;
  int64_t needTime = 0;
  // Tells the running move from earlier ones, whose tokens may be cancelled late.
  int64_t moveCount = 0;
  std::optional<ZoTaskCompletionSource<>> moveTcs;
};

}  // namespace ZoModel

// Walks its unit along the path that the server has found.
#pragma once

#include "core/tasks/task.h"
#include "proto/fwd.h"
#include "samples/units/unit.h"

namespace ZoModel {

class UnitPathComponent : public Component {
 public:
  // In place of the walk in progress. Throws, and changes nothing, when a point lacks a coordinate.
  void StartMove(const M2C_PathfindingResult& message);

  std::vector<Vector3> Path;
  // Where the server had the unit when it sent the path.
  Vector3 ServerPos;

 private:
  ZoVoid Walk(CancellationToken token);
  float CatchUpSpeed(Vector3 point) const;

  CancellationTokenSource walk;
};

}  // namespace ZoModel

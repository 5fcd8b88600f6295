/*
 * StartMove swaps in a new path, and Walk follows it point by point, awaiting each move while the
 * turn runs alongside. The first leg's speed makes up for the gap between the unit and the
 * server's.
 */
#include "samples/units/unit_path_component.h"

#include "proto/common/outer.h"
#include "samples/units/move_component.h"
#include "samples/units/turn_component.h"

namespace ZoModel {
namespace {

constexpr float kWalkingSpeed = 5;
constexpr float kNoDistance = 0.1f;

}  // namespace

void UnitPathComponent::StartMove(const M2C_PathfindingResult& message) {
  std::vector<Vector3> points;
  points.reserve(message.Xs.size());
  for (size_t i = 0; i < message.Xs.size(); ++i) {
    // at() throws when Ys or Zs is shorter than Xs, before the running walk is touched.
    points.push_back({message.Xs[i], message.Ys.at(i), message.Zs.at(i)});
  }
  // The old walk's move then never completes, so its coroutine does not go on to read the new
  // Path.
  std::exchange(walk, {}).Cancel();
  Path = std::move(points);
  ServerPos = {message.X, message.Y, message.Z};
  Walk(walk.Token());
}

ZoVoid UnitPathComponent::Walk(CancellationToken token) {
  for (size_t i = 0; i < Path.size(); ++i) {
    const Vector3 point = Path[i];
    const float speed = i == 0 ? CatchUpSpeed(point) : kWalkingSpeed;
    GetEntity()->GetComponent<TurnComponent>()->Turn(point);
    const ZoTask<> move =
        GetEntity()->GetComponent<MoveComponent>()->MoveToAsync(point, speed, token);
    co_await move;
  }
}

// So as to reach the point together with the server's unit.
float UnitPathComponent::CatchUpSpeed(Vector3 point) const {
  const float serverDistance = Distance(ServerPos, point);
  const float ownDistance = Distance(GetParent<Unit>()->Position(), point);
  // With 6 to go against the server's 3, the speed is 10, and both take 0.6 s.
  return serverDistance > kNoDistance ? kWalkingSpeed * ownDistance / serverDistance
                                      : kWalkingSpeed;
}

}  // namespace ZoModel

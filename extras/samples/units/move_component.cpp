/*
 * MoveToAsync notes a start, a target and a duration in milliseconds. Update places the unit by
 * the share of that time gone, then completes the task on arrival.
 */
#include "samples/units/move_component.h"

#include "core/helpers/time_helper.h"
#include "core/text/format.h"

namespace ZoModel {
namespace {

constexpr float kNearEnough = 0.1f;

}  // namespace

ZoTask<> MoveComponent::MoveToAsync(Vector3 target, float speedValue,
                                    const CancellationToken& token) {
  if (moveTcs && Distance(target, Target) < kNearEnough) {
    return ZoTask<>::CompletedTask();
  }
  Target = target;
  startPos = GetParent<Unit>()->Position();
  startTime = TimeHelper::Now();
  const float distance = Distance(startPos, Target);
  if (distance < kNearEnough) {
    return ZoTask<>::CompletedTask();
  }
  // 10 units at a speed of 5 take 2000 ms.
  needTime = Saturate<int64_t>(distance / speedValue * 1000);
  moveTcs = ZoTaskCompletionSource<>();
  // Taken before Register, since a Cancel run from there would empty moveTcs.
  const ZoTask<> arrival = moveTcs->Task();
  token.Register({this, &MoveComponent::Cancel, ++moveCount});
  return arrival;
}

void MoveComponent::Cancel(int64_t move) {
  if (move == moveCount) {
    moveTcs.reset();
  }
}

void MoveComponent::Update() {
  if (!moveTcs) {
    return;
  }
  const Ref<Unit> unit = GetParent<Unit>();
  const int64_t elapsed = TimeHelper::Now() - startTime;
  if (elapsed < needTime) {
    unit->SetPosition(startPos + (Target - startPos) * ShareOf(elapsed, needTime));
  } else {
    unit->SetPosition(Target);
    // Emptied before SetResult, so that a waiter which starts the next move from there does not
    // have it wiped.
    std::exchange(moveTcs, std::nullopt)->SetResult();
  }
}

}  // namespace ZoModel

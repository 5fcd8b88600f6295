/*
 * Holds announced planes until a clock of its own, moved on by RunPlaneGroup, reaches their start
 * time. Each pass hands what is due to the callback and then erases it. A new group joins those
 * still waiting and overwrites the clock, so older entries are judged by the new time too.
 */
#include "battle/field/plane_schedule.h"

#include "battle/field/field_ids.h"
#include "core/text/format.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr double kStepSeconds = 0.05;
// Has to match kStepSeconds: 0.05 s times 10,000,000 ticks.
constexpr int64_t kStepTicks = 500'000;

}  // namespace

void PlaneSchedule::OnNewPlaneGroup(const Actor_NewPlaneGroup& group) {
  ServerTime = group.ServerTime;
  m_PlaneDatas.insert(m_PlaneDatas.end(), group.PlaneDatas.begin(), group.PlaneDatas.end());
}

void PlaneSchedule::Postpone(int seconds) {
  for (PlaneData& entry : m_PlaneDatas) {
    if (!PlaneIds::kFreezeProof.Contains(entry.PlaneId)) {
      // A freeze of 3 s adds 30,000,000 ticks.
      entry.StartTime = SaturatingAdd(entry.StartTime, seconds * kTicksPerSecond);
    }
  }
}

Routine PlaneSchedule::RunPlaneGroup() {
  while (true) {
    CreatePlane();
    co_await Seconds(kStepSeconds);
    ServerTime = SaturatingAdd(ServerTime, kStepTicks);
  }
}

void PlaneSchedule::CreatePlane() {
  const auto isDue = [this](const PlaneData& entry) { return entry.StartTime <= ServerTime; };
  for (auto entry = m_PlaneDatas.rbegin(); entry != m_PlaneDatas.rend(); ++entry) {
    if (isDue(*entry)) {
      release({.PlaneId = entry->PlaneId,
               .PlaneTemplate = entry->PlaneTemplate,
               .RouteId = entry->RouteId,
               .Speed = entry->Speed,
               .ObjectId = entry->ObjectId,
               .Level = entry->Level});
    }
  }
  // Erased after the loop, since erasing within it would invalidate the iterators.
  std::erase_if(m_PlaneDatas, isDue);
}

}  // namespace ZoHotfix

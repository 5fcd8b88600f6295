// The planes that the server has announced, and the clock by which they come due.
#pragma once

#include <vector>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/routine/routine.h"
#include "proto/game/battle.h"

namespace ZoHotfix {

class PlaneSchedule : public Shared {
 public:
  explicit PlaneSchedule(Callback<const Actor_NewPlane&> release) : release(std::move(release)) {}

  // Also sets the clock to the group's, forwards or backwards.
  void OnNewPlaneGroup(const Actor_NewPlaneGroup& group);
  void ClearGroup() { m_PlaneDatas.clear(); }
  // Holds back what a freeze would have stopped.
  void Postpone(int seconds);

  // Endless. The clock counts its steps, however long they really took.
  Routine RunPlaneGroup();

 private:
  void CreatePlane();

  Callback<const Actor_NewPlane&> release;
  std::vector<PlaneData> m_PlaneDatas;
  // In ticks of 100 ns.
  int64_t ServerTime = 0;
};

}  // namespace ZoHotfix

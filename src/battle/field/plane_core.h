// Flies a target along its route, a point a step. It sits on the target's "Image", which it turns,
// and moves that node's parent.
#pragma once

#include "battle/field/route_book.h"

namespace ZoHotfix {

class PlaneCore : public Behaviour {
 public:
  // Puts the target on the first point, where it waits one step. Without points it never moves.
  void Init(std::vector<PlaneLocation> planeLocations, double stepSeconds);
  // Rushes through the rest of the route.
  void Clear() { settime /= 10; }
  bool HasRoute() const { return !PlaneLocations.empty(); }

  // When it is cleared, the target still glides on to the point that it was heading for.
  bool IsOnMove = false;
  Action EndAction;

 private:
  void OnFrame() override;
  void Step();

  std::vector<PlaneLocation> PlaneLocations;
  size_t index = 0;
  // Seconds: left of this step, and of each step to come.
  double time = 0;
  double settime = 0;
  // The same for the glide towards point `index`.
  double glideLeft = 0;
  double glideSeconds = 0;
};

}  // namespace ZoHotfix

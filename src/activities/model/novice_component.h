// Decides which steps of the guide a day-one player is shown, and remembers them on the device.
#pragma once

#include <deque>
#include <map>

#include "core/components/component.h"
#include "ui/window/ids.h"

namespace ZoHotfix {

struct NoviceStep {
  // What the guide uncovers and points at.
  Node Target;
  Engine::Action Action;
};

class NoviceComponent : public Component, public HasInstance<NoviceComponent> {
 public:
  void Awake() { BecomeInstance(); }

  // Shows each step at most once. Those below 100 are a chain, which only ever goes forwards.
  static void ShowNoviceStep(int step);
  static bool HasNovieStep(int step);
  static bool HasFirstNovieStep() { return HasNovieStep(1); }

  // A step keeps its first target for as long as that exists.
  void SetStepTargetAndAction(int step, Node target, Action action = {});
  // Empty when the step has none.
  Node TargetOf(int step) const;

  // Opens the next window of the queue, if there is one. Promotion windows do so as they close.
  void ShowNextFirstPopup();

  std::deque<WinEnum> FirPoputUpQueue;

 private:
  std::map<int, NoviceStep> NoviceSteps;
};

}  // namespace ZoHotfix

// What each step of the guide does when it is tapped. The overlay takes every touch, so a step
// does itself what the element under its hole would have done.
#pragma once

namespace ZoHotfix {

struct GuideStep {
  int number = 0;
  // Otherwise a tap anywhere counts.
  bool needsHole = true;
  // Runs once the overlay has closed.
  void (*action)() = nullptr;
  // The step that follows at once. Without one, the window that the action leads to asks for it.
  int next = 0;
  // A cell of the board to dig, for which the overlay stays, or to take from.
  int digs = 0;
  int takes = 0;
};

// Null for a number that is no step.
const GuideStep* FindGuideStep(int number);

}  // namespace ZoHotfix

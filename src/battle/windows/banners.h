// The two windows that show over the battle for a moment and catch no touches.
#pragma once

#include "ui/widgets/window.h"

namespace Tavrel::UI {

// A big prize in gold.
class Window_SpecialGet : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void SpecialGetMessage(const std::string* amount);
  Routine Celebrate(int64_t gold);

  RoutineHandle showing;
};

// Announces a bonus plane.
class Window_PlaneIn : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void OnSpecialPlaneIn(const std::string* planeId);

  RoutineHandle showing;
};

}  // namespace Tavrel::UI

// Keeps a fixed number of pixels in view when the screen changes its size.
#pragma once

#include "engine/scene/behaviour.h"

class ScaleCamera : public Engine::Behaviour {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;

    bool operator==(const Resolution&) const = default;
  };

  // Sizes the camera for `screen`, unless that is the one last seen.
  void FitTo(Resolution screen);

  // The pixels in view: across in landscape, from top to bottom in portrait.
  int targetSize = 960;
  float pixelsToUnits = 100;
  bool landscape = false;

 private:
  void OnWake() override;
  void OnFrame() override;

  Resolution newRes;
};

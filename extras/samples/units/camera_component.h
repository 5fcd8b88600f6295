// Keeps the main camera a step behind a unit, at its own height.
#pragma once

#include "samples/units/unit.h"

namespace ZoModel {

class CameraComponent : public Component {
 public:
  void LateUpdate() {
    if (Unit && !Unit->IsDisposed()) {
      Vector3& camera = MainCamera::Get().position;
      camera = {Unit->Position().x, camera.y, Unit->Position().z - 1};
    }
  }

  Ref<ZoModel::Unit> Unit;
};

}  // namespace ZoModel

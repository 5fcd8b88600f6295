// Holds a path for a developer's tool to draw.
#pragma once

#include <vector>

#include "core/namespaces.h"
#include "engine/geometry.h"
#include "engine/kit/callback.h"
#include "engine/kit/global.h"
#include "engine/scene/behaviour.h"

namespace ZoModel {

class DebugPathDrawer : public Behaviour, public HasInstance<DebugPathDrawer> {
 public:
  // From each point to the next.
  void DrawLines(const Callback<Vec2, Vec2>& drawLine) const {
    for (size_t next = 1; next < Path.size(); ++next) {
      drawLine(Path[next - 1], Path[next]);
    }
  }

  std::vector<Vec2> Path;

 private:
  void OnWake() override { BecomeInstance(); }
};

}  // namespace ZoModel

// Names the canvas that a node belongs on.
#pragma once

#include <string>

#include "core/namespaces.h"
#include "engine/scene/behaviour.h"

namespace ZoModel {

struct CanvasConfig : Behaviour {
  std::string CanvasName;
};

}  // namespace ZoModel

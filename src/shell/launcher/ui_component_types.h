// The classes of widget that a script can ask a node for, by their full names.
#pragma once

#include <map>
#include <string>

#include "core/namespaces.h"
#include "engine/scene/node.h"

namespace KwFramework {

// The program's own widgets are rows of the hotfix layer's table.
struct UIComponentType {
  template <std::derived_from<Behaviour> Widget>
  static UIComponentType Of() {
    return {FullTypeName(typeid(Widget)),
            [](Node node) { return Ref<Behaviour>(node.TryGet<Widget>()); }};
  }

  std::string FullName;
  Ref<Behaviour> (*findOn)(Node) = nullptr;
};

namespace ScriptVmHelper {

std::map<std::string, UIComponentType>& UIComponentTypes();
// Fills it with the engine's widgets, and then the program's.
void CollectUIComponentTypes();

}  // namespace ScriptVmHelper
}  // namespace KwFramework

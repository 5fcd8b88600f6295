// What the game is made of. This is the one place that knows every folder.
#pragma once

#include <vector>

#include "core/components/type_table.h"

namespace App {

ZoModel::TypeTable MakeModelTypes();
// It also holds the framework's managers, their classes and the start hooks.
ZoHotfix::TypeTable MakeHotfixTypes();

// What each layer's scene is given at the start, in order.
std::vector<const ZoModel::ComponentType*> ModelComponents();
std::vector<const ZoHotfix::ComponentType*> HotfixComponents();

}  // namespace App

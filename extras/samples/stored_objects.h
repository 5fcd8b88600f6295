// Templates that serve as tables of references: each child stands under its name, a text child for
// its text and any other for itself.
#pragma once

#include <string>

#include "core/helpers/view_object_helper.h"
#include "ui/behaviours/reference_collector.h"

namespace ZoModel::StoredObjects {

// Gives the node a collector of its children, unless it has one, and returns it.
Node WithCollector(Node node);

// The object `name` of the archive of that name, from the model scene's ResourcesComponent. Throws
// when it is not loaded.
Node Get(const std::string& name);

}  // namespace ZoModel::StoredObjects

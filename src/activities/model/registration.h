// The systems of the activities' state.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {
void RegisterActivitiesModel(TypeTable& types);
}

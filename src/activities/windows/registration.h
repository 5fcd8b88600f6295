// The guide, the activities and the mini-games.
#pragma once

#include "core/namespaces.h"

namespace Tavrel {

void RegisterActivitiesWindows(TypeTable& types);

}  // namespace Tavrel

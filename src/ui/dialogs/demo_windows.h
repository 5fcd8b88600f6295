// Two demo windows: one binds its fields by path, the other takes a message. The registry lists
// them, and nothing in the game opens them, so no player meets them.
#pragma once

#include "core/namespaces.h"

namespace Tavrel::UI {

void RegisterDemoWindows(TypeTable& types);

}  // namespace Tavrel::UI

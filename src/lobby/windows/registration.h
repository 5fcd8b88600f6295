// The lobby's hall, its menu and the windows of the mining game.
#pragma once

#include "core/namespaces.h"

namespace Tavrel {

void RegisterLobbyWindows(TypeTable& types);

}  // namespace Tavrel

// The login window and the player's panels.
#pragma once

#include "core/namespaces.h"

namespace Tavrel {

void RegisterAccountWindows(TypeTable& types);

}  // namespace Tavrel

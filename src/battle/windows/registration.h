// The battle's HUD, its bonus games and its banners.
#pragma once

#include "core/namespaces.h"

namespace Tavrel {

void RegisterBattleWindows(TypeTable& types);

}  // namespace Tavrel

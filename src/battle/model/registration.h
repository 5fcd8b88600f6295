// The systems and push handlers of the battle's shared state.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {
void RegisterBattleModel(TypeTable& types);
}

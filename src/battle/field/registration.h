// The rows that the battle's field adds to the hotfix layer's table.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {

void RegisterBattleField(TypeTable& types);

}  // namespace ZoHotfix

// The systems, events and push handler of the monster-hero mode.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterHeroes(TypeTable& types);
}

namespace ZoHotfix {
void RegisterHeroes(TypeTable& types);
}

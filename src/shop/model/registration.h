// The systems and push handlers of the shop's state.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {
void RegisterShopModel(TypeTable& types);
}

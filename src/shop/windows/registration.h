// Welfare, promotions, draws and the exchange.
#pragma once

#include "core/namespaces.h"

namespace Tavrel {

void RegisterShopWindows(TypeTable& types);

}  // namespace Tavrel

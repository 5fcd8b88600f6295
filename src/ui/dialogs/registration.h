// The windows that every feature shares.
#pragma once

#include "core/namespaces.h"

namespace Tavrel::UI {

void RegisterDialogs(TypeTable& types);

}  // namespace Tavrel::UI

// Two windows to start a new one from. The game opens neither.
#pragma once

#include "core/namespaces.h"

namespace Tavrel::UI {

void RegisterSampleWindows(TypeTable& types);

}  // namespace Tavrel::UI

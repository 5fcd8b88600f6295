// The login, lobby and map screens.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {

void RegisterScreens(TypeTable& types);

}  // namespace ZoHotfix

// The systems of the lobby's state.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {
void RegisterLobbyModel(TypeTable& types);
}

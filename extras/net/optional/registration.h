// The rows that let a NetworkComponent speak KCP and WebSocket, and those of the connection
// managers.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterOptionalTransports(TypeTable& types);
}

namespace ZoHotfix {
void RegisterConnectionManagers(TypeTable& types);
}

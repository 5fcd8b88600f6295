// The login, lobby and map screens.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {

void RegisterScreens(TypeTable& types);

// Queues the templates and pictures of the login screen and of the way into the lobby, for the
// launch to decode while it waits.
void QueueTheStart();

}  // namespace ZoHotfix

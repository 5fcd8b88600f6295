// The rows that the window framework and its services add to the layers' tables.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterUi(TypeTable& types);
}

namespace ZoHotfix {
void RegisterUi(TypeTable& types);
}

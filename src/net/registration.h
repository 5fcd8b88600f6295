// The rows that this folder adds to the layers' tables.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterNet(TypeTable& types);
}

namespace ZoHotfix {
void RegisterNet(TypeTable& types);
}

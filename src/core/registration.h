// The rows that this folder adds to the layers' tables.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterCore(TypeTable& types);
}

namespace ZoHotfix {
void RegisterCore(TypeTable& types);
}

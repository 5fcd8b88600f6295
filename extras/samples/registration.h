// The rows that the optional services and the samples add to the layers' tables.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterSamples(TypeTable& types);
}

namespace ZoHotfix {
void RegisterSamples(TypeTable& types);
}

// The rows that this folder adds to the model layer's table.
#pragma once

#include "core/namespaces.h"

namespace ZoModel {
void RegisterShell(TypeTable& types);
}

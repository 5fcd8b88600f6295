// The systems and push handlers of the account's state.
#pragma once

#include "core/namespaces.h"

namespace ZoHotfix {
void RegisterAccountModel(TypeTable& types);
}

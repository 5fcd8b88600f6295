// A shared object that is loaded from bytes in memory, so that nothing can be swapped in between
// the check of its signature and its run.
#pragma once

#include <string_view>

#include "core/namespaces.h"
#include "engine/kit/callback.h"

namespace KwFramework::CodeModule {

// The module stays until teardown. Throws when the bytes are no module, or it lacks its entry.
void Load(std::string_view bytes);
// Calls the entry, which reaches `bridge` through its host. Throws what the bridge threw.
void Start(const Callback<bool, bool>& bridge);

}  // namespace KwFramework::CodeModule

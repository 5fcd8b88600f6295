// What the program adds for a code file: the methods that a script may call by name, the program's
// own widgets, and the self-tests.
#pragma once

#include <string>

#include "core/namespaces.h"

namespace App {

void RegisterCodeFileSupport(ZoHotfix::TypeTable& types);

// Loads the script at `path`, and starts the bridge in it.
void StartScript(const std::string& path);

}  // namespace App

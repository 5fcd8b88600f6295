// What scripts can reach of the compiled code. docs/code_files.md lists it for their authors.
#pragma once

#include "shell/script/script_domain.h"

namespace KwFramework {

namespace ScriptVmDelegateHelper {

// Whatever takes a script's function as a callback: clicks, changes, the bus and delays.
void Register(ScriptDomain& domain);

}  // namespace ScriptVmDelegateHelper

// A node's position and scale, as tables with an x and a y.
void RegisterValueTypeBinders(ScriptDomain& domain);
// Nodes, widgets, web requests, and the compiled methods that are known by name.
void RegisterBindings(ScriptDomain& domain);
void RegisterJsonRedirections(ScriptDomain& domain);

}  // namespace KwFramework

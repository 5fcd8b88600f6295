// How this build runs. The shell sets the switches before the layers start.
#pragma once

#include "core/namespaces.h"

namespace ZoModel::Define {

inline constexpr bool IsAsync = true;
inline constexpr bool IsDevelopmentBuild = false;

// Whether the hotfix layer runs in the script VM.
bool IsScriptVm();
void SetScriptVm(bool isScriptVm);

// Turns on the checks that only a developer wants. Off in the delivered client.
bool IsEditorMode();
void SetEditorMode(bool isEditorMode);

}  // namespace ZoModel::Define

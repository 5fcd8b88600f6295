// All that a code module and the client know of each other. It is plain C.
#pragma once

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

// Valid during the call of the entry.
struct TavrelHost {
  void (*Log)(const char* text);
  // Starts the compiled game. The client reports a failure itself.
  bool (*StartBridge)(bool isScriptVm, bool isReflection);
};

// The module's one export.
__attribute__((visibility("default"))) void KwLauncherBridge_Start(const struct TavrelHost* host,
                                                                   bool isScriptVm,
                                                                   bool isReflection);

#ifdef __cplusplus
}
#endif

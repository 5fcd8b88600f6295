// The host of the script VM: it loads the signed code file and prepares its domain.
#pragma once

#include "shell/debug/debug_link.h"
#include "shell/launcher/game_start.h"
#include "shell/script/script_domain.h"

namespace KwFramework::ScriptVmHelper {

inline constexpr uint16_t kDebugPort = 56000;

// What the debug service answers, in the debug channel's frames. It evaluates nothing.
enum DebugQuery : int32_t {
  kListTypes = 1,   // the classes' names, one a line
  kBytesInUse = 2,  // the domain's memory
};

// Empty before LoadHotfix and after Close.
Ref<ScriptDomain> AppDomain();
// True from the beginning of LoadHotfix on, for good.
bool IsRunning();

// Throws when the file is not validly signed, raises an error or has no HotfixCheck.Log.
void LoadHotfix(const std::string& dllPath, bool isRegisterBindings);
void Close();

// The classes as of the first call.
const std::vector<ScriptType>& GetHotfixTypes();
Ref<ScriptObject> CreateScriptVmInstance(const ScriptType& type);
// The first of the classes whose mark GameStart is this index, or nothing.
Ref<IGameStart> CreateGameStart(GameStartIndex index);

// It runs for as long as it is held.
Ref<DebugServer> StartDebugService(const Ref<ScriptDomain>& domain, uint16_t port);

}  // namespace KwFramework::ScriptVmHelper

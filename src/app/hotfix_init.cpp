/*
 * Starts the hotfix layer and passes frame and quit calls on to Game. Start compares the
 * configured code mode with the one Define holds, then adds the components in their listed order.
 */
#include "app/hotfix_init.h"

#include "app/tables.h"
#include "core/components/game.h"
#include "core/define.h"
#include "core/log.h"
#include "shell/settings/config.h"

namespace ZoHotfix::Init {

namespace {

// The file server's record may have arrived after the model layer took its mode.
void CheckCodeMode() {
  // A mismatch is only logged, and the start goes on.
  const HotfixCodeRunMode mode = Config::Current()->CodeRunMode;
  if (mode == HotfixCodeRunMode::ByReflection && Define::IsScriptVm()) {
    Log::Error("Model层是ScriptVm模式, 但是Hotfix层是编译模式");
  } else if (mode == HotfixCodeRunMode::ByScriptVm && !Define::IsScriptVm()) {
    Log::Error("Model层是编译模式, 但是Hotfix层是ScriptVm模式");
  }
}

}  // namespace

void Start() {
  CheckCodeMode();
  // One guard surrounds the whole loop: if the second of three components throws, the first stays
  // and the third is never reached.
  Log::Guarded([] {
    for (const ComponentType* type : App::HotfixComponents()) {
      Game::Scene()->AddComponent(*type);
    }
  });
}

void Update() {
  Log::Guarded([] { Game::EventSystem()->Update(); });
}

void LateUpdate() {
  Log::Guarded([] { Game::EventSystem()->LateUpdate(); });
}

void OnApplicationQuit() {
  Game::Close();
}

}  // namespace ZoHotfix::Init

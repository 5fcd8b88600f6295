// The launcher: it brings the scheduler and the local start hook, and, once the resources are up to
// date, starts the resource manager and then the code. It wakes after the settings.
#pragma once

#include <optional>
#include <string>

#include "engine/kit/global.h"
#include "engine/kit/signal.h"
#include "shell/launcher/game_start.h"
#include "shell/settings/game_config.h"

namespace KwFramework {

class KwLauncher : public Behaviour, public HasInstance<KwLauncher> {
 public:
  static constexpr const char* Version = "1.0.1";

  static Ref<KwLauncher> Inst() { return Instance(); }

  // A game id names a sub-folder of the art root and of the code root.
  void Launch(const std::string& gameId = {});
  // Makes the resource manager and has it read its manifest ahead of a launch of the same game,
  // which then takes both; until that launch, `WhileWaiting` runs each frame once they are ready.
  void Prepare(const std::string& gameId = {});

  // The time to decode what the first screens show.
  Action WhileWaiting;

  // The record of the wake-up. The file server's copy moves neither the roots nor the code mode.
  Ref<const GameConfig> Config;

  Action OnUpdate;
  Action OnLateUpdate;
  // Run by the bridge between the managers' Init and Start.
  Action OnKwFrameInitialized;
  Action OnKwFrameInitializedForTest;
  // Says why a launch cannot go on.
  Signal<const std::string&> OnFailure;

 private:
  void OnWake() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void LaunchLocal();
  std::string ArtRoot() const;
  void LoadCode(const std::string& codeRoot);
  void Fail(const std::string& reason) const;

  Ref<IGameStart> mainStart;

  struct Preparation {
    std::string artRoot;
    bool isReady = false;
    std::optional<std::string> failure;
    // Set by the launch that arrives first.
    Action onReady;
  };
  Ref<Preparation> preparation;
};

}  // namespace KwFramework

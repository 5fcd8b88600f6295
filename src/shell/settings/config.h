// Owns the settings record: first the local one, then the file server's whenever that arrives.
#pragma once

#include <string>

#include "engine/kit/callback.h"
#include "engine/kit/global.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "shell/settings/game_config.h"

namespace KwFramework {

class Config : public Behaviour, public HasInstance<Config> {
 public:
  // `localConfig` is the local record's JSON text, and may be empty.
  explicit Config(std::string localConfig = {}) : localConfig(std::move(localConfig)) {}

  static Ref<Config> Inst() { return Instance(); }
  // The record in force; a new record's defaults where the scene has no settings.
  static Ref<const GameConfig> Current();

  // `callback` runs however the download ends, unless the answer is no record.
  void UseServerConfig(Action callback = {});
  // Ignores an empty record.
  void SetNewConfig(const Ref<const GameConfig>& record);

  Ref<const GameConfig> Data = MakeRef<GameConfig>();

 private:
  void OnWake() override;
  Routine Download(Action callback);

  std::string localConfig;
};

}  // namespace KwFramework

// The game's two start hooks, which mark in the log how far the start has got.
#pragma once

#include "shell/launcher/game_start.h"

namespace App {

class LocalGameStart : public KwFramework::IGameStart {
 public:
  void Start() override;
};

class HotfixGameStart : public KwFramework::IGameStart {
 public:
  // Whether Start has run.
  static bool IsAwake();

  void Start() override;
};

void RegisterStartHooks(ZoHotfix::TypeTable& types);

}  // namespace App

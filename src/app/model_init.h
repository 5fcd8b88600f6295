// The model layer's entry: it sets the layer up, starts the hotfix layer, and drives every frame.
#pragma once

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/scene/behaviour.h"

namespace ZoModel {

// Holds the way into the hotfix layer. Reached as Game::Hotfix().
class Hotfix {
 public:
  void LoadHotfixAssembly();
  void GotoHotfix() const { start(); }

 private:
  Action start;
};

class Init : public Behaviour {
 public:
  // Whether both layers have been given their components.
  bool HasStarted() const { return hasStarted; }

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnQuit() override;

  bool hasStarted = false;
};

}  // namespace ZoModel

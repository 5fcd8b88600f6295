// The sky behind the battle: three tiles that scroll for ever, or the world boss's own.
#pragma once

#include <array>

#include "core/components/component.h"
#include "engine/routine/routine.h"

namespace ZoHotfix {

class GameBackgroundComponent : public Component, public HasInstance<GameBackgroundComponent> {
 public:
  // The height of a tile, in world units.
  static constexpr float PerImageY = 22.45f;

  void Awake();

  void ChangeBg(bool isBoss);

 private:
  void OnDispose() override { ResignInstance(); }

  Routine OnBackGroundMove();

  Node bossSky;
  Node MoveTrans;
  std::array<Node, 3> tiles;
};

}  // namespace ZoHotfix

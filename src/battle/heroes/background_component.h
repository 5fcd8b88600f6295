// The sky behind the monsters, which turns red for a boss.
#pragma once

#include <vector>

#include "core/components/component.h"
#include "engine/widgets/image.h"
#include "proto/fwd.h"

namespace ZoHotfix {

class BackgroundComponent : public Component, public HasInstance<BackgroundComponent> {
 public:
  void Awake();

  Ref<Image> spriteRenderer;

 private:
  void OnDispose() override { ResignInstance(); }

  void OnMonsters(const std::vector<Monster>& records);
  void ShowSky(bool isBoss);
};

}  // namespace ZoHotfix

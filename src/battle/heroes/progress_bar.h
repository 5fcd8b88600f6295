// A monster's health bar, and the registry of such bars.
#pragma once

#include "battle/heroes/entity_registry.h"
#include "core/components/entity.h"
#include "engine/widgets/slider.h"
#include "proto/fwd.h"

namespace ZoHotfix {

class ProgressBar : public Entity {
 public:
  // `bar` is a clone of "Map/ProgressBar". It starts full, and is empty once this is disposed.
  void Awake(Node bar, const Monster& monster);

  Vec2 Postion() const { return ViewObject.WorldPosition(); }
  void SetPostion(Vec2 position) { ViewObject.SetWorldPosition(position); }

  Node ProgressObj;

 private:
  void OnDispose() override;

  Ref<Slider> guiProgressBar;
};

class ProgressBarComponent : public Component, public HasInstance<ProgressBarComponent> {
 public:
  void Awake() { BecomeInstance(); }

  EntityRegistry<ProgressBar> progressBars;

 private:
  void OnDispose() override { ResignInstance(); }
};

}  // namespace ZoHotfix

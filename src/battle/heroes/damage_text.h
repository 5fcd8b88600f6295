// Damage numbers that jump up from the field, and the model layer's registry of them.
#pragma once

#include <string>
#include <string_view>

#include "battle/heroes/entity_registry.h"
#include "core/components/entity.h"
#include "engine/pool/node_pool.h"

namespace ZoModel {

class DamageText : public Entity, public HideInHierarchy {
 public:
  void Awake(Node view);

  Vec2 Postion() const { return ViewObject.WorldPosition(); }
  void SetPostion(Vec2 position) { ViewObject.SetWorldPosition(position); }
};

class DamageTextComponent : public Component,
                            public HasInstance<DamageTextComponent>,
                            public EntityRegistry<DamageText> {
 public:
  void Awake() { BecomeInstance(); }

  void Add(const Ref<DamageText>& text);

 private:
  void OnDispose() override;
};

class DamageTextFactory {
 public:
  static DamageTextFactory& Inst() { return Global<DamageTextFactory>(); }

  // A one-kill shows its mark in place of the number.
  void ShowDamageText(std::string_view info, bool isCrit, bool isOneKill);

  // Made on first use, under the registry's view object.
  Ref<NodePool> TextPool;

 private:
  // Kept for its capacity.
  std::string fastString;
};

}  // namespace ZoModel

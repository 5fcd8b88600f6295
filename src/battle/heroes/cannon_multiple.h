// The cannon multiples as entities, and the figures that pop up from the centre of the field.
#pragma once

#include <string_view>

#include "battle/heroes/entity_registry.h"
#include "core/components/entity.h"
#include "engine/pool/node_pool.h"

namespace ZoHotfix {

class CannonMultiple : public Entity, public HideInHierarchy {
 public:
  void Awake(Node view);
};

class CannonMultipleComponent : public Component,
                                public HasInstance<CannonMultipleComponent>,
                                public EntityRegistry<CannonMultiple> {
 public:
  void Awake();

  // Of the floating figures.
  Ref<NodePool> lgp;

 private:
  void OnDispose() override;
};

namespace CannonMultipleFactory {

// Needs the component.
void ShowCannonMultiple(std::string_view info);

}  // namespace CannonMultipleFactory
}  // namespace ZoHotfix

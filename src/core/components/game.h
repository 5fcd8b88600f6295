// The way to a layer's event system, scene and pool, each of which is made on first use.
#pragma once

#include "core/components/entity.h"
#include "core/components/event_system.h"
#include "engine/kit/global.h"

namespace ZoModel {

// The shell's loader of the hotfix layer.
class Hotfix;

// What the hotfix event system discovers when it is made. It is filled before the layer starts.
ZoHotfix::TypeTable& HotfixTypes();

}  // namespace ZoModel

namespace Zo {

template <class Layer>
class Game {
 public:
  // The model layer's is empty until it is given its table.
  static Ref<Zo::EventSystem<Layer>> EventSystem();
  static Ref<Zo::Scene<Layer>> Scene();
  static Ref<Zo::ObjectPool<Layer>> ObjectPool();

  // Close leaves it alone.
  template <class Loader = ZoModel::Hotfix>
    requires std::same_as<Layer, ModelLayer>
  static Loader& Hotfix() {
    return Global<Loader>();
  }

  // Disposes the scene and then the pool, and drops the event system.
  static void Close();
};

}  // namespace Zo

/*
 * Keeps one Located per layer, whose slots are filled on first use and emptied by Close. Whoever
 * asks again after Close gets a newly made object.
 */
#include "core/components/game.h"

#include "core/components/object_pool.h"

ZoHotfix::TypeTable& ZoModel::HotfixTypes() {
  return Global<ZoHotfix::TypeTable>();
}

namespace Zo {
namespace {

template <class Layer>
struct Located {
  Ref<EventSystem<Layer>> eventSystem;
  Ref<Scene<Layer>> scene;
  Ref<ObjectPool<Layer>> objectPool;
};

template <class T>
Ref<T> NamedOnFirstUse(Ref<T>& slot) {
  if (!slot) {
    slot = T::template Construct<T>();
    slot->Name = std::same_as<typename T::OwnLayer, ModelLayer> ? "ClientM" : "ClientH";
  }
  return slot;
}

// It stays in its slot meanwhile, as Destroy systems still look for it.
template <class T>
void DisposeAndDrop(Ref<T>& slot) {
  if (slot) {
    slot->Dispose();
  }
  slot = nullptr;
}

}  // namespace

// The slot is filled only after Add has returned, so if Add throws, the slot stays empty and the
// next call starts over. The model layer's system is stored without a table.
template <class Layer>
Ref<EventSystem<Layer>> Game<Layer>::EventSystem() {
  auto& slot = Global<Located<Layer>>().eventSystem;
  if (!slot) {
    const auto made = MakeRef<Zo::EventSystem<Layer>>();
    if constexpr (std::same_as<Layer, HotfixLayer>) {
      made->Add(DLLType::Hotfix, HotfixTypes());
    }
    slot = made;
  }
  return slot;
}

template <class Layer>
Ref<Scene<Layer>> Game<Layer>::Scene() {
  return NamedOnFirstUse(Global<Located<Layer>>().scene);
}

template <class Layer>
Ref<ObjectPool<Layer>> Game<Layer>::ObjectPool() {
  return NamedOnFirstUse(Global<Located<Layer>>().objectPool);
}

// The event system goes last, since the two disposals before it can still set off Destroy systems.
// Slots that were never filled are skipped, so closing twice does no harm.
template <class Layer>
void Game<Layer>::Close() {
  Located<Layer>& located = Global<Located<Layer>>();
  DisposeAndDrop(located.scene);
  DisposeAndDrop(located.objectPool);
  located.eventSystem = nullptr;
}

template class Game<ModelLayer>;
template class Game<HotfixLayer>;

}  // namespace Zo

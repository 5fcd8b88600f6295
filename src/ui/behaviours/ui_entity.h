// An entity over a node of the interface, which wraps that node's descendants as they are asked
// for.
#pragma once

#include <string>

#include "core/components/entity.h"

namespace Zo {

template <class Layer>
class UIEntity final : public Entity<Layer> {
 public:
  void Awake(const std::string& name, Node node);

  // The child of that name, or else a new one over the node at that path. Empty without either.
  Ref<UIEntity> Get(const std::string& name);
  // Throws when the name is taken.
  void Add(const Ref<UIEntity>& ui);
  // Disposes the child, if there is one.
  void Remove(const std::string& name);
  void SetAsFirstSibling() const { SceneObject.SendToBack(); }

  std::string Name;
  Node SceneObject;

 private:
  void OnDispose() override;

  OrderedMap<std::string, Ref<UIEntity>> children;
};

extern template class UIEntity<ModelLayer>;
extern template class UIEntity<HotfixLayer>;

}  // namespace Zo

namespace ZoModel {
using UI = Zo::UIEntity<Zo::ModelLayer>;
}

namespace ZoHotfix {
using UI = Zo::UIEntity<Zo::HotfixLayer>;
}

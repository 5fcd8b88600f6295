/*
 * Wraps interface nodes in entities on demand and keeps them by name, so repeated calls of Get
 * return the same child. An entity owns its children and its node, and disposes of both.
 */
#include "ui/behaviours/ui_entity.h"

namespace Zo {

template <class Layer>
void UIEntity<Layer>::Awake(const std::string& name, Node node) {
  // Entities come from a pool, so one may be in use again.
  children.Clear();
  node.Add<ComponentView>()->Component = RefTo(this);
  node.SetLayer(Engine::Layer::UI);
  Name = name;
  SceneObject = node;
}

template <class Layer>
Ref<UIEntity<Layer>> UIEntity<Layer>::Get(const std::string& name) {
  if (const Ref<UIEntity>* known = children.TryGet(name)) {
    return *known;
  }
  const Node node = SceneObject.TryFind(name);
  if (!node) {
    return nullptr;
  }
  // The name is both the path of the node and the key of the child.
  const auto child = ComponentFactory<Layer>::template Create<UIEntity>(Pooled::Yes, name, node);
  Add(child);
  return child;
}

template <class Layer>
void UIEntity<Layer>::Add(const Ref<UIEntity>& ui) {
  children.Add(ui->Name, ui);
  ui->SetParent(RefTo(this));
}

template <class Layer>
void UIEntity<Layer>::Remove(const std::string& name) {
  if (children.ContainsKey(name)) {
    const Ref<UIEntity> child = children.At(name);
    children.Remove(name);
    child->Dispose();
  }
}

template <class Layer>
void UIEntity<Layer>::OnDispose() {
  // The map is emptied first, so the loop does not depend on what the children's disposal does to
  // it.
  for (const auto& [name, child] : std::exchange(children, {})) {
    child->Dispose();
  }
  SceneObject.Destroy();
}

template class UIEntity<ModelLayer>;
template class UIEntity<HotfixLayer>;

}  // namespace Zo

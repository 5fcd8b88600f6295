#include "samples/stored_objects.h"

#include "core/components/game.h"
#include "engine/widgets/text.h"
#include "shell/model/resources_component.h"

namespace ZoModel::StoredObjects {

Node WithCollector(Node node) {
  if (!node.TryGet<ReferenceCollector>()) {
    const auto collector = node.Add<ReferenceCollector>();
    for (const Node child : node.Children()) {
      const Ref<Text> text = child.TryGet<Text>();
      collector->Add(child.Name(), text ? Value(KwFramework::TextAsset{text->GetText()}) : child);
    }
  }
  return node;
}

Node Get(const std::string& name) {
  const auto resources = Game::Scene()->GetComponent<ResourcesComponent>();
  return WithCollector(KwFramework::AssetAs<Node>(resources->GetAsset(name + ".zip", name)));
}

}  // namespace ZoModel::StoredObjects

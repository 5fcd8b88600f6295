#include "samples/ui_component.h"

namespace ZoHotfix {

void UIComponent::Awake() {
  Camera = GlobalNode().TryFind("UICamera");
  if (!Camera) {
    Camera = Node::Create("UICamera", GlobalNode());
    Camera.SetSize(kCanvasSize);
  }
}

void UIComponent::Add(const Ref<UI>& ui) {
  uis.Add(ui->Name, ui);
  ui->SceneObject.SetParent(Camera);
  ui->SetParent(RefTo(this));
}

void UIComponent::Remove(const std::string& name) {
  if (const Ref<UI> ui = Get(name)) {
    uis.Remove(name);
    ui->Dispose();
  }
}

Ref<UI> UIComponent::Get(const std::string& name) const {
  return uis.ContainsKey(name) ? uis.At(name) : nullptr;
}

void UIComponent::OnDispose() {
  for (const auto& [name, ui] : std::exchange(uis, {})) {
    ui->Dispose();
  }
}

}  // namespace ZoHotfix

/*
 * Turns a template into a live component: the prototype is cloned, the clone becomes the root, the
 * fields are bound by path, and Init runs last so that it can use them. Load and AsyncLoad meet in
 * Instantiate, while a node that already exists enters at Attach and leaves IsLoad false.
 */
#include "ui/window/ui_component.h"

#include "core/kw_debug.h"
#include "engine/console.h"
#include "shell/resources/kw_resources.h"

namespace KwFramework::Quelm {

void UIComponent::Load(std::string_view templatePath) {
  resPath = templatePath;
  Instantiate(KwResources::Load<Node>(resPath));
}

void UIComponent::AsyncLoad(std::string_view templatePath, Action onLoaded) {
  resPath = templatePath;
  const Callback<Node> finish(this, [this, onLoaded](Node prototype) {
    Instantiate(prototype);
    onLoaded();
  });
  // A path that the manifest lacks never calls back.
  if (KwResources::AsyncLoad<Node>(resPath, finish) < 0) {
    // The empty node makes Instantiate log the missing template, and onLoaded still runs, so the
    // callback must check IsLoad.
    finish({});
  }
}

void UIComponent::Instantiate(Node prototype) {
  if (!prototype) {
    Console::Error("the template " + resPath + " is missing");
    return;
  }
  isLoad = true;
  Attach(prototype.Clone());
}

void UIComponent::Attach(Node node) {
  root = node;
  BindFields();
  Guarded([this] { Init(); });
}

void UIComponent::BindFields() {
  // Each Bound member added itself here when the component was constructed.
  for (TransformPath* field : fields) {
    if (const Node child = root.TryFind(field->path)) {
      field->BindTo(child);
    } else {
      KwDebug::LogError(
          Format("自动设置节点失败：{0} - {1}", FullTypeName(typeid(*this)), field->path));
    }
  }
}

void UIComponent::Open() {
  isOpen = true;
  root.Show();
}

void UIComponent::Close() {
  isOpen = false;
  root.Hide();
}

void UIComponent::Destroy() {
  // The root is emptied before the node is destroyed.
  KwResources::Destroy(std::exchange(root, {}));
  KwResources::UnloadAsset(resPath, false);
  isDestroy = true;
}

void TransformPath::ReportMissing(const std::type_info& widget) const {
  KwDebug::LogError(Format("节点没有对应组件：type【{0}】 - {1}", FullTypeName(widget), path));
}

}  // namespace KwFramework::Quelm

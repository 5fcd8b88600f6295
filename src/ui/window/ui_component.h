// A piece of interface that is loaded from a template, and the fields that it binds by path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/scene/node.h"

namespace KwFramework::Quelm {

class TransformPath;

class UIComponent : public Shared {
 public:
  UIComponent() = default;
  UIComponent(const UIComponent&) = delete;
  UIComponent& operator=(const UIComponent&) = delete;

  // Clones the template, binds the fields and runs Init. A missing template is logged and leaves
  // the component unloaded.
  void Load(std::string_view templatePath);
  void AsyncLoad(std::string_view templatePath, Action onLoaded = {});
  // Binds the fields to a node that exists already and runs Init.
  void Attach(Node node);

  virtual void Open();
  virtual void Close();
  virtual void Destroy();

  // The root: empty before loading and after Destroy.
  Node Transform() const { return root; }
  bool IsLoad() const { return isLoad; }
  bool IsOpen() const { return isOpen; }
  bool IsDestroy() const { return isDestroy; }

 protected:
  // Once, when the fields are bound.
  virtual void Init() {}

  Node Find(std::string_view path) const { return root.Find(path); }
  template <class T>
  Ref<T> Find(std::string_view path) const {
    return root.Find<T>(path);
  }

 private:
  friend class TransformPath;

  void Instantiate(Node prototype);
  void BindFields();

  std::vector<TransformPath*> fields;
  std::string resPath;
  Node root;
  bool isLoad = false;
  bool isOpen = false;
  bool isDestroy = false;
};

// A field that is filled from the child at a path. See Bound.
class TransformPath {
 public:
  TransformPath(const TransformPath&) = delete;
  TransformPath& operator=(const TransformPath&) = delete;

 protected:
  TransformPath(UIComponent* owner, const char* path) : path(path) {
    owner->fields.push_back(this);
  }
  ~TransformPath() = default;

  void ReportMissing(const std::type_info& widget) const;

 private:
  friend class UIComponent;

  virtual void BindTo(Node child) = 0;

  const char* path;
};

//   Bound<Button> btnClose{this, "BtnClose"};   used as a Ref<Button>
//   Bound<Node> busyMark{this, "Load"};         used as a Node
//
// A child that is missing or lacks the widget is logged, and the field stays empty.
template <class Widget>
class Bound final : public Ref<Widget>, TransformPath {
 public:
  Bound(UIComponent* owner, const char* path) : TransformPath(owner, path) {}

 private:
  void BindTo(Node child) override {
    if (!(Ref<Widget>::operator=(child.TryGet<Widget>()))) {
      ReportMissing(typeid(Widget));
    }
  }
};

template <>
class Bound<Node> final : public Node, TransformPath {
 public:
  Bound(UIComponent* owner, const char* path) : TransformPath(owner, path) {}

 private:
  void BindTo(Node child) override { Node::operator=(child); }
};

}  // namespace KwFramework::Quelm

namespace ZoHotfix {
using KwFramework::Quelm::Bound;
}

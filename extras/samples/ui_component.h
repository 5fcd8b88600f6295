// A registry of UI entities by name, which shows them in front of the window camera.
#pragma once

#include "ui/behaviours/ui_entity.h"

namespace ZoHotfix {

class UIComponent : public Component {
 public:
  void Awake();

  // Throws when the name is taken.
  void Add(const Ref<UI>& ui);
  // Disposes the UI, if there is one.
  void Remove(const std::string& name);
  // Empty when there is none.
  Ref<UI> Get(const std::string& name) const;

  // "Global/UICamera", which is made if the scene has none.
  Node Camera;

 private:
  void OnDispose() override;

  OrderedMap<std::string, Ref<UI>> uis;
};

}  // namespace ZoHotfix

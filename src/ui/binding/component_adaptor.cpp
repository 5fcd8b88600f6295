/*
 * Looks up the action filed under a key and runs it on the widget or node. Widgets and nodes have
 * separate maps, so a key filed for one is unknown to the other.
 */
#include "ui/binding/component_adaptor.h"

#include "core/kw_debug.h"

namespace KwFramework::Quelm {
namespace {

void Run(const auto& actions, auto&& target, const std::string& key, const Value& value) {
  if (const auto action = actions.find(key); action != actions.end()) {
    action->second(target, value);
  } else {
    KwDebug::LogError("不存在赋值字段:" + key);
  }
}

}  // namespace

// Runs before the constructor of the derived adaptor, which can therefore replace either key by
// filing its own action. "enabled" switches the widget alone, "active" its whole node.
AComponentAdaptor::AComponentAdaptor() {
  OnWidgetKey<Behaviour>(
      "enabled", [](Behaviour& widget, const Value& on) { widget.SetEnabled(on.As<bool>()); });
  OnWidgetKey<Behaviour>("active", [](Behaviour& widget, const Value& on) {
    widget.GetNode().SetActive(on.As<bool>());
  });
}

void AComponentAdaptor::SetData(Behaviour& widget, const std::string& propName,
                                const Value& propValue) const {
  Run(setPropActionMap, widget, propName, propValue);
}

void AComponentAdaptor::SetData(Node transform, const std::string& propName,
                                const Value& propValue) const {
  Run(setPropCustomAdaptorMap, transform, propName, propValue);
}

}  // namespace KwFramework::Quelm

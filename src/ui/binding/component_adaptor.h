// Knows by which keys a value reaches one class of widget, or a node.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/namespaces.h"
#include "engine/kit/value.h"
#include "engine/scene/node.h"

namespace KwFramework::Quelm {

class AComponentAdaptor {
 public:
  // Every adaptor has the keys "enabled" and "active".
  AComponentAdaptor();
  virtual ~AComponentAdaptor() = default;

  // An unknown key is logged.
  void SetData(Behaviour& widget, const std::string& propName, const Value& propValue) const;
  void SetData(Node transform, const std::string& propName, const Value& propValue) const;

 protected:
  template <class Widget>
  void OnWidgetKey(std::string key, void (*action)(Widget&, const Value&)) {
    setPropActionMap[std::move(key)] = [action](Behaviour& widget, const Value& value) {
      action(dynamic_cast<Widget&>(widget), value);
    };
  }
  void OnNodeKey(std::string key, void (*action)(Node, const Value&)) {
    setPropCustomAdaptorMap[std::move(key)] = action;
  }

 private:
  std::map<std::string, std::function<void(Behaviour&, const Value&)>> setPropActionMap;
  std::map<std::string, void (*)(Node, const Value&)> setPropCustomAdaptorMap;
};

}  // namespace KwFramework::Quelm

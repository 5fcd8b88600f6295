// A record whose members feed the widgets of a window. It lists them once, and marks what changes:
//
//   struct RowProps : PropsBase {
//     void ListMembers(StateMembers& members) const override {
//       members.Add("Title", &RowProps::Title, "Head/Text", BindTo<Text>("text"));
//     }
//     std::string Title;
//   };
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ordered_map.h"
#include "core/value_cast.h"
#include "engine/scene/node.h"

namespace KwFramework::Quelm {

class AStateBase;

// They stand for a widget's class where an adaptor works on the node itself.
struct TransformChild {};
struct QuelmAutoLogic {};

// The adaptor that a member goes through, and the key that it is given under.
struct ComponentValueBind {
  std::type_index Type;
  std::string FieldName;
  // Null unless Type is a widget.
  Ref<Behaviour> (*findWidget)(Node) = nullptr;
};

template <class T>
ComponentValueBind BindTo(std::string key) {
  ComponentValueBind bind{typeid(T), std::move(key)};
  if constexpr (std::derived_from<T, Behaviour>) {
    bind.findWidget = [](Node node) -> Ref<Behaviour> { return node.TryGet<T>(); };
  }
  return bind;
}

// The value of a member that is a list, whatever it is a list of.
struct StateList {
  const std::type_info* type;
  std::vector<Value> elements;
};

struct StateMember {
  std::string path;
  ComponentValueBind bind;
  std::function<Value(const AStateBase&)> get;
  std::function<void(AStateBase&, const Value&)> set;
};

class StateMembers : public OrderedMap<std::string, StateMember> {
 public:
  // Without a `bind`, props go to the child at `path` and a list of props to that one's children.
  template <class State, class T>
  void Add(std::string name, T State::* field, std::string path,
           ComponentValueBind bind = DefaultBind<T>());

 private:
  template <class T>
  static ComponentValueBind DefaultBind();

  template <class T>
  static Value ValueOf(const T& field) {
    return field;
  }
  template <class T>
  static Value ValueOf(const std::vector<T>& list) {
    return StateList{&typeid(list), std::vector<Value>(list.begin(), list.end())};
  }
};

// A copy is shallow: it shares the nested props.
class AStateBase {
 public:
  virtual ~AStateBase() = default;

  // Listed once for each class.
  const StateMembers& Members() const;

  // Empty for a name without a member.
  Value GetValue(const std::string& fieldName) const;
  // Also marks it changed. Throws when the value is not of the member's type.
  void SetValue(const std::string& fieldName, const Value& value);

  void SetPropertyChange(std::string name) { changes.push_back(std::move(name)); }
  void SetAllPropertyChanged();
  // Takes the oldest mark.
  std::optional<std::string> GetPropertyChange();
  bool IsChanged() const { return !changes.empty(); }

 private:
  virtual void ListMembers(StateMembers&) const {}

  std::deque<std::string> changes;
};

namespace View::Props {

// The state of a window or of one of its components.
class PropsBase : public AStateBase {};

}  // namespace View::Props

using View::Props::PropsBase;

template <class State, class T>
void StateMembers::Add(std::string name, T State::* field, std::string path,
                       ComponentValueBind bind) {
  const auto get = [field](const AStateBase& state) {
    return ValueOf(static_cast<const State&>(state).*field);
  };
  const auto set = [field](AStateBase& state, const Value& value) {
    static_cast<State&>(state).*field = ValueCast<T>(value);
  };
  OrderedMap::Add(std::move(name), {std::move(path), std::move(bind), get, set});
}

template <class T>
ComponentValueBind StateMembers::DefaultBind() {
  constexpr bool kIsProps = std::convertible_to<T, Ref<PropsBase>>;
  return BindTo<QuelmAutoLogic>(kIsProps ? "SetChildValue" : "ForeachSetChildValue");
}

}  // namespace KwFramework::Quelm

// The bases of the components and windows that are fed by props. Ordinary windows need none of it.
#pragma once

#include "core/kw_debug.h"
#include "ui/binding/component_value_adaptor_manager.h"
#include "ui/window/a_window.h"

namespace KwFramework::Quelm {

template <std::derived_from<UIComponent> Base, std::derived_from<PropsBase> T>
class WithProps : public Base {
 public:
  // Shows what has changed in the component's own props.
  void SetProps() {
    if (Props->IsChanged()) {
      SetComponentValue(this->Transform(), *Props);
    }
  }

  // Takes over and shows props that have a change. Props of another class are logged.
  void SetProps(const Ref<PropsBase>& propsBase) {
    const PropsBase& given = *propsBase;
    const Ref<T> props = propsBase.As<T>();
    if (!props) {
      KwDebug::LogError("类型转换失败:" + ShortTypeName(typeid(given)));
    } else if (props->IsChanged()) {
      Props = props;
      SetProps();
    }
  }

  // Throws when they are no T1.
  template <class T1>
  Ref<T1> GetProps() const {
    const Ref<T1> props = Props.template As<T1>();
    if (Props && !props) {
      ThrowInvalidCast(typeid(T), typeid(T1));
    }
    return props;
  }

  Ref<T> Props = MakeRef<T>();
};

template <class T>
using Component = WithProps<UIComponent, T>;
using AComponent = Component<PropsBase>;

template <class T>
using AWindowOf = WithProps<AWindow, T>;

// The template of a component class that names its own, as its `kComponent`.
struct ComponentAttribute {
  std::string_view Path;
  bool IsAsyncLoad = false;
};

template <std::derived_from<UIComponent> C>
Ref<C> CreateComponent() {
  const Ref<C> component = MakeRef<C>();
  if (C::kComponent.IsAsyncLoad) {
    component->AsyncLoad(C::kComponent.Path);
  } else {
    component->Load(C::kComponent.Path);
  }
  return component;
}

}  // namespace KwFramework::Quelm

namespace ZoHotfix {
using KwFramework::Quelm::AWindowOf;
}

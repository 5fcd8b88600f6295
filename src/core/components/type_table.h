// What a layer is made of: its systems, its event handlers and the rows that services look for.
// Each folder fills it in one function, a row a line, and rows keep their order:
//
//   void RegisterBag(TypeTable& types) {
//     types.Awake(&BagComponent::Awake);
//     types.Event<OnUnlock>(EventIdType::BatteryUnLock);
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/components/component.h"
#include "core/components/events.h"
#include "core/components/systems.h"

namespace Zo {

struct SystemRow {
  Hook hook;
  std::function<Ref<ISystem>()> create;
};

template <class Layer>
struct EventRow {
  std::string eventId;
  Ref<IEvent<Layer>> (*create)();
};

template <class Layer>
struct StoredClass {
  const ComponentType<Layer>* type;
};

template <class Layer>
class TypeTable {
 public:
  template <class T, class Result, class... Parameters>
  using Method = Result (T::*)(Parameters...);

  // A row serves exactly the class that declares the method. For an inherited method, name the
  // class that is meant: `types.Awake<Derived>(&Base::Awake)`. The method may be a coroutine.
  template <class Served = void, class T, class Result, class... Parameters>
  void Awake(Method<T, Result, Parameters...> method) {
    AddMethod<Hook::Awake, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void Start(Method<T, Result> method) {
    AddMethod<Hook::Start, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void Update(Method<T, Result> method) {
    AddMethod<Hook::Update, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void LateUpdate(Method<T, Result> method) {
    AddMethod<Hook::LateUpdate, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void Load(Method<T, Result> method) {
    AddMethod<Hook::Load, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void Destroy(Method<T, Result> method) {
    AddMethod<Hook::Destroy, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void Change(Method<T, Result> method) {
    AddMethod<Hook::Change, Served>(method);
  }
  template <class Served = void, class T, class Result>
  void Deserialize(Method<T, Result> method) {
    AddMethod<Hook::Deserialize, Served>(method);
  }

  // A class derived from AwakeSystem or one of its kin.
  template <class S>
  void System() {
    constexpr Hook kHook = FirstHookOf<S>();
    Add(SystemRow{kHook, [] { return Ref<ISystem>(Ref<IHookSystem<kHook>>(MakeRef<S>())); }});
  }

  // Each row gets a handler of its own.
  template <std::derived_from<IEvent<Layer>> Handler>
  void Event(std::string_view eventId) {
    Add(EventRow<Layer>{std::string(eventId),
                        [] { return Ref<IEvent<Layer>>(MakeRef<Handler>()); }});
  }

  // Lets an entity's document be read when it holds a T.
  template <std::derived_from<ISerializeToEntity> T>
  void Stored() {
    Add(StoredClass<Layer>{&ComponentType<Layer>::template Of<T>()});
  }

  // A row of any other kind. The service that defines the kind asks the event system for its rows.
  template <class Row>
  void Add(Row row) {
    rows.emplace_back(std::move(row));
  }

  template <class Row>
  std::vector<Row> RowsOf() const {
    std::vector<Row> found;
    for (const Value& row : rows) {
      if (row.Type() == typeid(Row)) {
        found.push_back(row.As<Row>());
      }
    }
    return found;
  }

 private:
  template <Hook kHook, class T, class Function, class... Parameters>
  struct MethodSystem final : SystemOf<kHook, T, Parameters...> {
    explicit MethodSystem(Function method) : method(method) {}

    void Call(T& self, Parameters... parameters) override {
      static_cast<void>((self.*method)(std::move(parameters)...));
    }

    Function method;
  };

  template <Hook kHook, class Served, class T, class Result, class... Parameters>
  void AddMethod(Method<T, Result, Parameters...> method) {
    using Class = std::conditional_t<std::is_void_v<Served>, T, Served>;
    static_assert(std::derived_from<Class, Component<Layer>>, "not a component of this layer");
    using Made = MethodSystem<kHook, Class, decltype(method), Parameters...>;
    Add(SystemRow{kHook, [method] { return Ref<ISystem>(MakeRef<Made>(method)); }});
  }

  template <class S, size_t kIndex = 0>
  static constexpr Hook FirstHookOf() {
    static_assert(kIndex < kHookCount, "not a system");
    if constexpr (kIndex == kHookCount || std::derived_from<S, IHookSystem<Hook{kIndex}>>) {
      return Hook{kIndex};
    } else {
      return FirstHookOf<S, kIndex + 1>();
    }
  }

  std::vector<Value> rows;
};

}  // namespace Zo

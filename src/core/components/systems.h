// A system is what runs for one class of component at one point of its life. Most are methods of
// the component, named in a TypeTable; the bases here are for a system that is a class of its own.
#pragma once

#include <typeindex>

#include "core/components/awake_arguments.h"

namespace ZoModel {

// A class that has several hooks is filed under the first of them, in this order.
enum class Hook { Awake, Update, LateUpdate, Start, Destroy, Load, Change, Deserialize };

inline constexpr size_t kHookCount = static_cast<size_t>(Hook::Deserialize) + 1;

class ISystem {
 public:
  virtual ~ISystem() = default;

  // The class that it serves. Classes derived from that one are not served.
  virtual std::type_index Type() const = 0;
  virtual bool Takes(Arguments arguments) const = 0;
  // Throws std::bad_cast for a component of another class.
  virtual void Run(Shared& component, Arguments arguments) = 0;
};

template <Hook>
class IHookSystem : public ISystem {};

template <Hook kHook, class T, class... Parameters>
class SystemOf : public IHookSystem<kHook> {
 public:
  std::type_index Type() const final { return typeid(T); }
  bool Takes(Arguments arguments) const final {
    return Zo::Signature<Parameters...>::Fits(arguments);
  }
  void Run(Shared& component, Arguments arguments) final {
    T& self = dynamic_cast<T&>(component);
    Zo::Signature<Parameters...>::Call([&](const auto&... read) { Call(self, read...); },
                                       arguments);
  }

 private:
  virtual void Call(T& self, Parameters... parameters) = 0;
};

template <class T, class... Parameters>
class AwakeSystem : public SystemOf<Hook::Awake, T, Parameters...> {
  virtual void Awake(T& self, Parameters... parameters) = 0;
  void Call(T& self, Parameters... parameters) final { Awake(self, std::move(parameters)...); }
};

template <class T>
class StartSystem : public SystemOf<Hook::Start, T> {
  virtual void Start(T& self) = 0;
  void Call(T& self) final { Start(self); }
};

template <class T>
class UpdateSystem : public SystemOf<Hook::Update, T> {
  virtual void Update(T& self) = 0;
  void Call(T& self) final { Update(self); }
};

template <class T>
class LateUpdateSystem : public SystemOf<Hook::LateUpdate, T> {
  virtual void LateUpdate(T& self) = 0;
  void Call(T& self) final { LateUpdate(self); }
};

template <class T>
class LoadSystem : public SystemOf<Hook::Load, T> {
  virtual void Load(T& self) = 0;
  void Call(T& self) final { Load(self); }
};

template <class T>
class DestroySystem : public SystemOf<Hook::Destroy, T> {
  virtual void Destroy(T& self) = 0;
  void Call(T& self) final { Destroy(self); }
};

template <class T>
class ChangeSystem : public SystemOf<Hook::Change, T> {
  virtual void Change(T& self) = 0;
  void Call(T& self) final { Change(self); }
};

template <class T>
class DeserializeSystem : public SystemOf<Hook::Deserialize, T> {
  virtual void Deserialize(T& self) = 0;
  void Call(T& self) final { Deserialize(self); }
};

}  // namespace ZoModel

// Handlers of the events that are raised by a text id, with EventSystem::Run.
#pragma once

#include <utility>

#include "core/errors.h"
#include "core/value_cast.h"

namespace Zo {

template <class Layer>
class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual void Handle(Arguments arguments) = 0;
};

// Unlike Awake, an event converts no numbers: each value has exactly its parameter's type.
template <class Layer, class... Args>
class AEvent : public IEvent<Layer> {
 public:
  void Handle(Arguments arguments) final {
    if (arguments.size() != sizeof...(Args)) {
      throw NotImplementedError(FullTypeName(typeid(*this)) + " does not take " +
                                std::to_string(arguments.size()) + " arguments");
    }
    [&]<size_t... Index>(std::index_sequence<Index...>) {
      Run(ValueCast<Args>(arguments[Index])...);
    }(std::index_sequence_for<Args...>{});
  }

 private:
  virtual void Run(Args... args) = 0;
};

}  // namespace Zo

namespace ZoModel {

// Stands in the model layer for a handler of the hotfix layer.
class EventProxy final : public IEvent {
 public:
  explicit EventProxy(Ref<ZoHotfix::IEvent> handler) : handler(std::move(handler)) {}

  void Handle(Arguments arguments) override { handler->Handle(arguments); }

 private:
  Ref<ZoHotfix::IEvent> handler;
};

}  // namespace ZoModel

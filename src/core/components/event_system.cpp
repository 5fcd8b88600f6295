#include "core/components/event_system.h"

#include "core/collections.h"
#include "core/components/game.h"
#include "core/log.h"

namespace Zo {
namespace {

constexpr std::array kPassHooks{Hook::Load, Hook::Update, Hook::Start, Hook::LateUpdate};

template <class T>
struct PerHook {
  T& operator[](Hook hook) { return entries[static_cast<size_t>(hook)]; }

  std::array<T, kHookCount> entries;
};

using Registries = PerHook<UnOrderMultiMap<std::type_index, Ref<ISystem>>>;

// The ids that a pass has still to visit, and those that it keeps for the next one.
struct PassQueue {
  std::vector<int64_t> current;
  std::vector<int64_t> next;
};

}  // namespace

template <class Layer>
struct EventSystem<Layer>::State {
  bool HasSystems(Hook hook, const Component<Layer>& component) const {
    return (*registries)[hook].ContainsKey(typeid(component));
  }

  // False when no system took the arguments.
  bool RunSystems(Hook hook, Component<Layer>& component, Arguments arguments = {}) const {
    // A system may dispose its component or start a new discovery.
    const Ref<Registries> held = registries;
    const auto* systems = (*held)[hook][typeid(component)];
    if (!systems) {
      return false;
    }
    const Ref<Component<Layer>> alive = RefTo(&component);
    bool ran = false;
    for (const Ref<ISystem>& system : *systems) {
      if (system->Takes(arguments)) {
        Log<Layer>::Guarded([&] { system->Run(component, arguments); });
        ran = true;
      }
    }
    return ran;
  }

  void RunPass(Hook hook) {
    PassQueue& queue = queues[hook];
    // By index: a system may create components.
    for (size_t i = 0; i < queue.current.size(); ++i) {
      const int64_t id = queue.current[i];
      const auto found = allComponents.find(id);
      if (found != allComponents.end() && RunSystems(hook, *found->second) && hook != Hook::Start) {
        queue.next.push_back(id);
      }
    }
    queue.current.clear();
    std::swap(queue.current, queue.next);
  }

  std::unordered_map<int64_t, Ref<Component<Layer>>> allComponents;
  UnOrderMultiMap<std::string, Ref<IEvent<Layer>>> allEvents;
  Ref<Registries> registries = MakeRef<Registries>();
  PerHook<PassQueue> queues;
};

template <class Layer>
EventSystem<Layer>::EventSystem() : state(std::make_unique<State>()) {}

template <class Layer>
EventSystem<Layer>::~EventSystem() = default;

template <class Layer>
void EventSystem<Layer>::Add(DLLType dllType, TypeTable<Layer> table) {
  assemblies[dllType] = std::move(table);

  state->registries = MakeRef<Registries>();
  for (const SystemRow& row : GetTypes<SystemRow>()) {
    const Ref<ISystem> system = row.create();
    (*state->registries)[row.hook].Add(system->Type(), system);
  }

  state->allEvents.Clear();
  for (const EventRow<Layer>& row : GetTypes<EventRow<Layer>>()) {
    const Ref<IEvent<Layer>> handler = row.create();
    RegisterEvent(row.eventId, handler);
    if constexpr (std::same_as<Layer, HotfixLayer>) {
      Game<ModelLayer>::EventSystem()->RegisterEvent(row.eventId, MakeRef<EventProxy>(handler));
    }
  }
  Load();
}

template <class Layer>
void EventSystem<Layer>::Add(const Ref<Component<Layer>>& component) {
  const int64_t id = component->InstanceId();
  if (!state->allComponents.emplace(id, component).second) {
    throw InvalidOperationError(Format("component {0} is already registered", id));
  }
  for (const Hook hook : kPassHooks) {
    if (state->HasSystems(hook, *component)) {
      state->queues[hook].current.push_back(id);
    }
  }
}

template <class Layer>
void EventSystem<Layer>::Remove(int64_t instanceId) {
  state->allComponents.erase(instanceId);
}

template <class Layer>
Ref<Component<Layer>> EventSystem<Layer>::Get(int64_t instanceId) const {
  const auto found = state->allComponents.find(instanceId);
  return found == state->allComponents.end() ? nullptr : found->second;
}

template <class Layer>
void EventSystem<Layer>::AwakeWith(Component<Layer>& component, Arguments arguments) {
  // No error, but nearly always a forgotten row or an argument of the wrong type.
  if (!state->RunSystems(Hook::Awake, component, arguments) && !arguments.empty()) {
    Log<Layer>::Warning("no Awake system of {0} takes these arguments",
                        FullTypeName(typeid(component)));
  }
}

template <class Layer>
void EventSystem<Layer>::Destroy(Component<Layer>& component) {
  state->RunSystems(Hook::Destroy, component);
}

template <class Layer>
void EventSystem<Layer>::Change(Component<Layer>& component) {
  state->RunSystems(Hook::Change, component);
}

template <class Layer>
void EventSystem<Layer>::Deserialize(Component<Layer>& component) {
  state->RunSystems(Hook::Deserialize, component);
}

template <class Layer>
void EventSystem<Layer>::Start() {
  state->RunPass(Hook::Start);
}

template <class Layer>
void EventSystem<Layer>::Update() {
  Start();
  state->RunPass(Hook::Update);
}

template <class Layer>
void EventSystem<Layer>::LateUpdate() {
  state->RunPass(Hook::LateUpdate);
}

template <class Layer>
void EventSystem<Layer>::Load() {
  state->RunPass(Hook::Load);
}

template <class Layer>
void EventSystem<Layer>::RegisterEvent(std::string_view eventId, Ref<IEvent<Layer>> handler) {
  if (handler) {
    state->allEvents.Add(std::string(eventId), std::move(handler));
  }
}

template <class Layer>
void EventSystem<Layer>::RunWith(std::string_view eventId, Arguments arguments) {
  for (const Ref<IEvent<Layer>>& handler : state->allEvents.GetAll(std::string(eventId))) {
    Log<Layer>::Guarded([&] { handler->Handle(arguments); });
  }
}

template class EventSystem<ModelLayer>;
template class EventSystem<HotfixLayer>;

}  // namespace Zo

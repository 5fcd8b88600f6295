// A layer's live components, the systems that run for them and the handlers of its events.
// Whatever a system or a handler throws is logged, and the others still run.
#pragma once

#include <memory>

#include "core/components/type_table.h"
#include "core/ordered_map.h"

namespace ZoModel {

enum class DLLType { Model, Hotfix, Editor };

}  // namespace ZoModel

namespace Zo {

template <class Layer>
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();

  // Discovery: makes the systems and handlers of every table added so far, in place of the earlier
  // ones, and runs the Load pass. A hotfix handler also gets a proxy in the model layer.
  void Add(DLLType dllType, TypeTable<Layer> table);
  // Throws for a kind that was never added.
  const TypeTable<Layer>& Get(DLLType dllType) const { return assemblies.At(dllType); }

  // The rows of one kind, from every table.
  template <class Row>
  std::vector<Row> GetTypes() const {
    std::vector<Row> rows;
    for (const auto& [dllType, table] : assemblies) {
      for (Row& row : table.template RowsOf<Row>()) {
        rows.push_back(std::move(row));
      }
    }
    return rows;
  }

  // A registered component stays alive until it is removed. Throws when its id is taken.
  void Add(const Ref<Component<Layer>>& component);
  void Remove(int64_t instanceId);
  Ref<Component<Layer>> Get(int64_t instanceId) const;

  // Runs the Awake systems whose parameters fit the arguments.
  template <class... Args>
  void Awake(Component<Layer>& component, Args... args) {
    AwakeWith(component, AwakeArguments(std::move(args)...));
  }
  void AwakeWith(Component<Layer>& component, Arguments arguments);
  void Destroy(Component<Layer>& component);
  void Change(Component<Layer>& component);
  void Deserialize(Component<Layer>& component);

  // The passes visit components in the order of registration, those made meanwhile included.
  // Update begins with Start.
  void Start();
  void Update();
  void LateUpdate();
  void Load();

  void RegisterEvent(std::string_view eventId, Ref<IEvent<Layer>> handler);

  template <class... Args>
  void Run(std::string_view eventId, Args... args) {
    RunWith(eventId, std::array<Value, sizeof...(Args)>{Value(std::move(args))...});
  }

 private:
  struct State;

  void RunWith(std::string_view eventId, Arguments arguments);

  OrderedMap<DLLType, TypeTable<Layer>> assemblies;
  std::unique_ptr<State> state;
};

}  // namespace Zo

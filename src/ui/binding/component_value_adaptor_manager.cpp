/*
 * Moves changed state members into widgets through adaptors chosen by type. Start fills
 * adaptorMap, and has to run before a change is applied, because Apply throws for a type without
 * an adaptor. SetComponentValue resolves a node's member paths on first use, caches them under
 * that node, then drains the state's marks, oldest first. A routine started by Start sweeps dead
 * records out of the same cache.
 */
#include "ui/binding/component_value_adaptor_manager.h"

#include "shell/ienumerator_tool.h"

namespace KwFramework::Quelm {
namespace {

constexpr double kSweepSeconds = 30;

}  // namespace

void ComponentValueAdaptorManager::Start() {
  for (const ClassData& row : GetAllClassDatas()) {
    adaptorMap[row.Attribute.Type] = CreateInstance(row);
  }
  IEnumeratorTool::StartRoutine(SweepForever());
}

void ComponentValueAdaptorManager::SetComponentValue(Node t, AStateBase& aState) {
  if (!componentValueCacheMap.contains(t)) {
    componentValueCacheMap.emplace(t, TransformStateBind(t, aState));
  }
  const Binding& binding = componentValueCacheMap.at(t);
  // Taking a mark removes it, so if Apply throws, that change is gone while the later marks stay
  // queued. A name marked twice is applied twice, both times with the member's current value.
  while (const std::optional<std::string> name = aState.GetPropertyChange()) {
    // A member whose child was not found, or whose record has been swept, has no entry here either
    // and ends in the log.
    if (const auto record = binding.find(*name); record != binding.end()) {
      Apply(record->second, aState.GetValue(*name));
    } else {
      KwDebug::LogError("State不存在字段:" + *name);
    }
  }
}

auto ComponentValueAdaptorManager::TransformStateBind(Node t, const AStateBase& state) -> Binding {
  Binding binding;
  for (const auto& [name, member] : state.Members()) {
    const Node child = t.TryFind(member.path);
    if (!child) {
      KwDebug::LogError("节点不存在:" + member.path + "  -" + ShortTypeName(typeid(state)));
    } else if (member.bind.findWidget) {
      binding.insert({name, {member.bind.findWidget(child), {}, member.bind}});
    } else {
      binding.insert({name, {nullptr, child, member.bind}});
    }
  }
  return binding;
}

void ComponentValueAdaptorManager::Apply(const ComponentValueCahce& record,
                                         const Value& value) const {
  const ComponentValueBind& bind = record.ValueBind;
  const auto adaptor = adaptorMap.find(bind.Type);
  if (adaptor == adaptorMap.end()) {
    throw MissingObjectError("no adaptor serves the binding of " + bind.FieldName);
  }
  // A record with neither a live widget nor a node drops the value silently.
  if (record.HasWidget()) {
    adaptor->second->SetData(*record.UIBehaviour, bind.FieldName, value);
  } else if (record.Transform) {
    adaptor->second->SetData(record.Transform, bind.FieldName, value);
  }
}

Routine ComponentValueAdaptorManager::SweepForever() {
  while (true) {
    Sweep();
    co_await Seconds(kSweepSeconds);
  }
}

void ComponentValueAdaptorManager::Sweep() {
  for (auto& [node, binding] : componentValueCacheMap) {
    std::erase_if(binding, [](const auto& entry) {
      return !entry.second.HasWidget() && !entry.second.Transform;
    });
  }
  // This runs after the records are erased, since that is what empties a binding. A node dropped
  // here has its paths resolved again at the next SetComponentValue.
  std::erase_if(componentValueCacheMap, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace KwFramework::Quelm

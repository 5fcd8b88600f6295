/*
 * Create clones a node, wraps it in a Unit, adds the components and registers the result.
 * UnitComponent holds its units by id, and disposing a unit destroys its node. Position and
 * rotation live in the node's Pose.
 */
#include "samples/units/unit.h"

#include "core/components/game.h"
#include "samples/stored_objects.h"
#include "samples/units/animator_component.h"
#include "samples/units/move_component.h"
#include "samples/units/turn_component.h"
#include "samples/units/unit_path_component.h"

namespace ZoModel {

void Unit::Awake(Node node) {
  ViewObject = node;
  node.Add<ComponentView>()->Component = RefTo(this);
  // A clone may already carry a Pose, which is then used as it is.
  pose = node.TryGet<Pose>() ? node.Get<Pose>() : node.Add<Pose>();
}

void Unit::OnDispose() {
  std::exchange(ViewObject, {}).Destroy();
}

void UnitComponent::Add(const Ref<Unit>& unit) {
  // emplace leaves an existing entry alone, and the throw comes before the new unit gets a parent.
  if (!idUnits.emplace(unit->Id, unit).second) {
    throw std::invalid_argument(Format("there already is a unit {0}", unit->Id));
  }
  unit->SetParent(RefTo(this));
}

Ref<Unit> UnitComponent::Get(int64_t id) const {
  const auto entry = idUnits.find(id);
  return entry == idUnits.end() ? nullptr : entry->second;
}

void UnitComponent::Remove(int64_t id) {
  // The entry leaves the map before Dispose runs, so a lookup from there no longer finds the unit.
  // An unknown id does nothing.
  if (const auto entry = idUnits.extract(id)) {
    entry.mapped()->Dispose();
  }
}

std::vector<Ref<Unit>> UnitComponent::GetAll() const {
  std::vector<Ref<Unit>> units;
  for (const auto& [id, unit] : idUnits) {
    units.push_back(unit);
  }
  return units;
}

void UnitComponent::OnDispose() {
  // Remove erases from the map, which would break a range-for over it.
  while (!idUnits.empty()) {
    Remove(idUnits.begin()->first);
  }
  MyUnit = nullptr;
  ResignInstance();
}

Ref<Unit> UnitFactory::Create(int64_t id) {
  const Node skeleton = ViewObjectHelper::Get<Node>(StoredObjects::Get("Unit"), "Skeleton");
  const auto unit = ComponentFactory::CreateWithId<Unit>(id, Pooled::Yes, skeleton.Clone());
  try {
    unit->AddComponent<AnimatorComponent>();
    unit->AddComponent<MoveComponent>();
    unit->AddComponent<TurnComponent>();
    unit->AddComponent<UnitPathComponent>();
    Game::Scene()->GetComponent<UnitComponent>()->Add(unit);
  } catch (const std::exception&) {
    // Otherwise the cloned node would stay in the scene.
    unit->Dispose();
    throw;
  }
  return unit;
}

}  // namespace ZoModel

// A character that drives a scene node, the registry of such units, and their factory.
#pragma once

#include <map>

#include "core/components/entity.h"
#include "samples/units/top_view.h"

namespace ZoModel {

// Its ViewObject is the node that it drives, and goes with it.
class Unit final : public Entity, public HideInHierarchy {
 public:
  void Awake(Node node);

  Vector3 Position() const { return pose->position; }
  void SetPosition(Vector3 position) { pose->position = position; }
  Quaternion Rotation() const { return pose->rotation; }
  void SetRotation(Quaternion rotation) { pose->rotation = rotation; }

 private:
  void OnDispose() override;

  Ref<Pose> pose;
};

class UnitComponent : public Component, public HasInstance<UnitComponent> {
 public:
  void Awake() { BecomeInstance(); }

  // Throws when the id is taken.
  void Add(const Ref<Unit>& unit);
  // Empty when there is no such unit.
  Ref<Unit> Get(int64_t id) const;
  void Remove(int64_t id);
  void RemoveNoDispose(int64_t id) { idUnits.erase(id); }
  size_t Count() const { return idUnits.size(); }
  std::vector<Ref<Unit>> GetAll() const;

  Ref<Unit> MyUnit;

 private:
  void OnDispose() override;

  std::map<int64_t, Ref<Unit>> idUnits;
};

namespace UnitFactory {

// A clone of "Skeleton" of the stored object "Unit" that can move, turn, animate and walk a path.
// It is added to the model scene's UnitComponent.
Ref<Unit> Create(int64_t id);

}  // namespace UnitFactory

}  // namespace ZoModel

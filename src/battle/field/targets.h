// The live targets, by object id, and the pools that they come from and go back to.
#pragma once

#include <map>
#include <unordered_map>

#include "battle/field/plane.h"

namespace ZoHotfix {

class Targets : public Shared {
 public:
  explicit Targets(Node view) : view(view) {}

  void InitAllPlanePool();

  // Empty, with an error line, when its template or its route is missing.
  Ref<Plane> Spawn(const Actor_NewPlane& info);
  // Does nothing to one that has left already.
  void Remove(const Ref<Plane>& plane);
  void RemoveById(const std::string& objectId) { Remove(Find(objectId)); }

  // Empty when it is not live.
  Ref<Plane> Find(const std::string& objectId) const;
  // A copy, so that the caller may remove as it goes.
  std::vector<Ref<Plane>> All() const;
  size_t Count() const { return PlaneZoDic.size(); }

  // Blows up every target of that level or less.
  void ClearAllPlane(int level);
  // Sounds the alarm, and what is moving rushes off the field.
  void RushOut() const;
  void Freeze() const;
  void Thaw() const;

 private:
  NodePool& AddPlaneToPool(const std::string& path, int size);
  void OnReclaimed(Node clone);

  Node view;
  RouteBook routes;
  std::map<std::string, Ref<NodePool>> PlaneObjectPool;
  std::unordered_map<std::string, Ref<Plane>> PlaneZoDic;
};

}  // namespace ZoHotfix

// Short effects in the world, pooled by name: explosions, coin bursts and warnings.
#pragma once

#include <map>
#include <string>

#include "core/components/component.h"
#include "engine/pool/node_pool.h"

namespace ZoModel {

// An effect is the template "EffectAttack/NAME". Its clips are on its child "Anim", and a number
// goes into its child "Text".
class EffectComponent : public Component, public HasInstance<EffectComponent> {
 public:
  void Awake() { BecomeInstance(); }

  // Stale when there is no such template. The caller places it and gives it back.
  Lease GetEffect(std::string_view name);
  // Destroys the object when no pool has that name.
  void Recycle(std::string_view name, Node effect);

 private:
  void OnDispose() override { ResignInstance(); }

  std::map<std::string, Ref<NodePool>, std::less<>> EffectPools;
};

// Effects that give themselves back. Positions are in world units.
namespace EffectFactory {

// An empty `clip` leaves the effect's own.
Lease ShowEffect(std::string_view name, Vec2 pos, std::string_view clip, double seconds);
// Enemies incoming.
void ShowDiJiLaiXi(Vec2 pos);
void ShowBossJinbiGold(Vec2 pos, int64_t value);
void ShowXiaoBossJinbiGold(Vec2 pos, int64_t value);
void ShowGoldNum(Vec2 pos, int64_t value);

}  // namespace EffectFactory
}  // namespace ZoModel

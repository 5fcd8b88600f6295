// The monsters on the field. Each list from the server replaces them, and its verdicts shake or
// kill them.
#pragma once

#include <vector>

#include "battle/heroes/entity_registry.h"
#include "battle/heroes/monster_zo.h"
#include "engine/routine/routine.h"
#include "proto/fwd.h"

namespace ZoHotfix {

class MonsterComponent : public Component, public HasInstance<MonsterComponent> {
 public:
  // In milliseconds.
  static constexpr int baseAttackPeriod = 500;
  static constexpr int KuangBaoAttackPeriod = 125;

  // How many coins fly from a kill.
  static int CoinsFor(int monsterLevel);

  void Awake();

  // Evicts a monster that has the same id.
  void Add(const Ref<MonsterZo>& monster, const Monster& record);
  Ref<MonsterZo> Get(int64_t monsterId) const { return idMonsters.Get(monsterId); }
  int Count() const { return idMonsters.Count(); }
  // The dying too, who then ask for no successor.
  void Clear();

  // `isAutoRefresh` marks a kill. Does nothing to a monster that has already left the registry.
  Routine OnMonsterDead(Ref<MonsterZo> monster, bool isAutoRefresh);

  int currentAttackPeriod = baseAttackPeriod;

 private:
  void OnDispose() override;

  void OnAutoRefresh(const std::vector<Monster>& records);
  void Refresh(const std::vector<Monster>& records);
  void Place(const Monster& record);
  void OnVerdict(const Actor_AttackMonster& verdict);
  void OnUseItem(const Actor_UseItem& answer);
  Routine OnCloseKuangBaoState(int seconds);

  EntityRegistry<MonsterZo> idMonsters;
  std::vector<Ref<MonsterZo>> dying;
};

}  // namespace ZoHotfix

// The five seats of the field and the heroes on them. The server calls a hero a battery.
#pragma once

#include <string>
#include <vector>

#include "battle/heroes/entity_registry.h"
#include "core/components/entity.h"
#include "proto/common/records.h"

namespace ZoHotfix {

class BatterySeat : public Entity {
 public:
  void Awake(Node seatObject);

  Node SeatTransf;
  // Where the hero stands.
  Node RoleTransf;
  Node DamageTransf;
};

// A seated hero. Its Id is the BatteryId.
class HeroZo : public Entity {
 public:
  void Awake(Node parent) { ViewObject.SetParent(parent, Keep::WorldPlacement); }

  // The model; empty when there is none.
  Node Child() const;
  // Nothing changes when the template has no picture.
  void Hold(Node weapon);

 private:
  void OnDispose() override { Child().DestroyNow(); }
};

class BatteryComponent : public Component, public HasInstance<BatteryComponent> {
 public:
  static constexpr int kSeatCount = 5;

  static void SendUnLock(int batteryId, bool isUnLock);

  void Awake();

  // Each hero in battle takes the seat of its place in the list, or a free one beyond the fifth. A
  // tap on these opens their details.
  void LoadAllBattery(const std::vector<BatteryInfo>& batteries);
  // On the first free seat.
  void InBattle(const BatteryInfo& battery);
  void UnInBattle(const BatteryInfo& battery);
  void UnseatAll();
  // The first free seat, or 0 when all are held.
  int getPostion() const;

  Ref<BatterySeat> GetBattery(int64_t seat) const { return idBatterys.Get(seat); }
  std::vector<Ref<BatterySeat>> GetAllBattery() const { return idBatterys.GetAll(); }
  void RemoveBattery(int64_t seat) { idBatterys.Remove(seat); }
  void RemoveBatteryNoDispose(int64_t seat) { idBatterys.RemoveNoDispose(seat); }
  int Count() const { return idBatterys.Count(); }

  // The seat of each hero, in the order in which they sat down.
  OrderedMap<Ref<HeroZo>, int> heroZos;
  std::string CurrentWeapon = "1";
  // The multiple whose art the heroes hold.
  Proto::Optional<CannonMultipleInfo> CurrentCannonMultipleInfo;

 private:
  void OnDispose() override;

  bool IsFull() const { return heroZos.Count() >= kSeatCount; }
  // Returns the model, or nothing when there is no such template or seat.
  Node Seat(const BatteryInfo& battery, int seatIndex);

  EntityRegistry<BatterySeat> idBatterys;
  Node batterySeatsObj;
};

}  // namespace ZoHotfix

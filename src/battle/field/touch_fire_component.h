// Fires the own plane while a finger is on the field or automatic fire is on, times rage and salvo,
// and tells the server of both for the second player's sake.
#pragma once

#include "core/components/component.h"
#include "engine/routine/routine.h"

namespace ZoHotfix {

// The seconds between two shots of either player.
constexpr double SecondsBetweenShots(bool isKuangBao) {
  return isKuangBao ? 0.1 : 0.2;
}

class TouchFireComponent : public Component, public HasInstance<TouchFireComponent> {
 public:
  void Awake();

  // Rage and salvo. When one is started twice, the first to run out ends it.
  void StartKuangBao(int seconds);
  void StartQiShe(int seconds);

  double AttackTime() const { return SecondsBetweenShots(IsKuangBao); }

  bool IsFinger = false;
  // Follows Msg::AutoAttackChange.
  bool IsAutoFire = false;
  bool IsKuangBao = false;
  bool IsQiShe = false;
  // False while a world boss enters.
  bool CanFire = true;
  // For the rest of a battle that is fought without the plane.
  bool IsResting = false;

 private:
  void OnTouchDown();
  void OnTouchUp();
  void OnAutoAttackChange(bool isOn);
  Routine OnAutoFire();
  void Shoot() const;
  void OnCloseKuangBao();
  void OnCloseQiShe();
  void OnBattleEnd();
};

}  // namespace ZoHotfix

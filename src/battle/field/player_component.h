// The own plane, which the finger drags, and the second player's, which follows the server's pushes
// and fires bullets that are only for show.
#pragma once

#include <string>

#include "core/components/component.h"
#include "engine/motion/animator.h"
#include "engine/routine/routine.h"
#include "proto/fwd.h"

namespace ZoHotfix {

class PlayerComponent : public Component, public HasInstance<PlayerComponent> {
 public:
  void Awake();

  // "" is the plain plane. A skin that the plane does not have is ignored.
  void SetSkinId(const std::string& skin);

  // The own plane's looks: idle, raging, firing, and flying in.
  void SetNormalAnimation();
  void StartKuangBao();
  void EndKuangBao();
  void StartEnter();

  Node PlayerObj;
  // Empty while there is no second player.
  Node PlayerObj2;
  std::string SkinId;

  bool Player2Fire = false;
  bool Player2IsKuangBao = false;
  bool Player2IsQiShe = false;
  int Player2SkinId = 0;

 private:
  void OnAutoAttackChange(bool isOn);
  Routine PlaneMove();
  void ReportPosition() const;

  void OnUserInfo(const Actor_AyncUserInfo& push);
  void OnLocation(const Actor_AyncLocation& push);
  void OnSkill(const Actor_AyncSkill& push);
  void CreatePlayer(int skinId);
  void SetOtherSkinId(const std::string& skin);
  void RemovePlayer();
  void CalmPlayer2();
  Routine OtherFire();

  void OnBattleEnd();

  Ref<Animator> PlayerAnim;
  Ref<Animator> PlayerAnim2;
  // As last reported, in world units.
  Vec2 currentPosition;
};

}  // namespace ZoHotfix

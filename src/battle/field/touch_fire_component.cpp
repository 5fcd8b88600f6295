/*
 * Turns touches, the automatic-fire message and the skill timers into flags, which one endless
 * routine reads to decide when to shoot. The handlers never shoot themselves, so the pace is set
 * in that routine alone. They do tell the server of changes in firing and skills, and set the own
 * plane's look through PlayerComponent. The end of the battle puts the flags back to their
 * defaults for the next one.
 */
#include "battle/field/touch_fire_component.h"

#include "account/model/user_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/field_ids.h"
#include "battle/field/fire_component.h"
#include "battle/field/player_component.h"
#include "core/bus/bus.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "net/hotfix/gate.h"
#include "proto/game/battle.h"
#include "ui/behaviours/ui_tool.h"

namespace ZoHotfix {
namespace {

constexpr double kBlockedSeconds = 1;

void ReportFiring(bool isFiring) {
  Send(Actor_AyncUserInfo{.UserState = isFiring ? UserStates::kFiring : UserStates::kNotFiring});
}

void ReportSkillStart(int skillId, int seconds) {
  Send(Actor_AyncSkill{.SkillId = skillId, .SkillState = SkillStates::kStarted, .Dealy = seconds});
}

void ReportSkillEnd(int skillId) {
  Send(Actor_AyncSkill{.SkillId = skillId, .SkillState = SkillStates::kEnded});
}

}  // namespace

void TouchFireComponent::Awake() {
  BecomeInstance();
  BindToBattle(ViewObject, {this, &TouchFireComponent::OnBattleEnd});
  Input::Get().OnFingerDown(this, &TouchFireComponent::OnTouchDown);
  Input::Get().OnFingerUp(this, &TouchFireComponent::OnTouchUp);
  Listen(Msg::AutoAttackChange, this, &TouchFireComponent::OnAutoAttackChange);
  Start(OnAutoFire());
}

void TouchFireComponent::OnTouchDown() {
  if (!IsInBattle() || IsResting || UITool::IsClickUI()) {
    return;
  }
  IsFinger = true;
  // In rage the rage clip goes on; otherwise EndKuangBao starts the firing clip.
  if (!IsKuangBao) {
    PlayerComponent::Instance()->EndKuangBao();
  }
  ReportFiring(true);
}

// Wherever the finger has got to by now, a control included.
void TouchFireComponent::OnTouchUp() {
  // An up whose down was turned away does nothing. Under automatic fire the flag is still cleared,
  // but the plane goes on firing, so no stop is reported.
  if (std::exchange(IsFinger, false) && !IsAutoFire) {
    PlayerComponent::Instance()->SetNormalAnimation();
    ReportFiring(false);
  }
}

void TouchFireComponent::OnAutoAttackChange(bool isOn) {
  IsAutoFire = isOn;
  ReportFiring(isOn);
}

Routine TouchFireComponent::OnAutoFire() {
  while (true) {
    if (!CanFire) {
      // CanFire is looked at once a second while it is false, so fire may resume up to a second
      // late.
      co_await Seconds(kBlockedSeconds);
    } else if (!IsResting && (IsAutoFire || IsFinger)) {
      // The loop has to outlive a shot that fails, as one does when the connection is lost.
      Log::Guarded([this] { Shoot(); });
      // Outside the guard, so a failed shot is followed by the same wait and the loop cannot spin.
      // Quick taps do not beat this pace either.
      co_await Seconds(AttackTime());
    } else {
      co_await NextFrame();
    }
  }
}

void TouchFireComponent::Shoot() const {
  // Without a user there is no id to fire under, and the shot is skipped.
  if (const Optional<User>& user = UserComponent::Instance()->User) {
    FireComponent::Instance()->Fire(user->UserId, PlayerComponent::Instance()->PlayerObj, IsQiShe);
  }
}

void TouchFireComponent::StartKuangBao(int seconds) {
  IsKuangBao = true;
  RunLaterInBattle(seconds, {this, &TouchFireComponent::OnCloseKuangBao});
  PlayerComponent::Instance()->StartKuangBao();
  ReportSkillStart(SkillIds::kRage, seconds);
}

void TouchFireComponent::OnCloseKuangBao() {
  IsKuangBao = false;
  PlayerComponent::Instance()->EndKuangBao();
  ReportSkillEnd(SkillIds::kRage);
}

void TouchFireComponent::StartQiShe(int seconds) {
  IsQiShe = true;
  RunLaterInBattle(seconds, {this, &TouchFireComponent::OnCloseQiShe});
  ReportSkillStart(SkillIds::kSalvo, seconds);
}

void TouchFireComponent::OnCloseQiShe() {
  IsQiShe = false;
  ReportSkillEnd(SkillIds::kSalvo);
}

// Resets in silence: no stop and no skill end is sent from here.
void TouchFireComponent::OnBattleEnd() {
  IsFinger = IsAutoFire = IsKuangBao = IsQiShe = IsResting = false;
  CanFire = true;
}

}  // namespace ZoHotfix

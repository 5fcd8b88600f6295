/*
 * Sorts the server's answers to shots and plays out their results. An answer is matched to a live
 * target by object id, then tested for lack of gold, other errors and a kill, in that order, so an
 * error outweighs a kill flag. Ordinary targets that are killed are removed here, while killed
 * world bosses and boss helpers are handed on to the boss sequences. Outside a battle answers are
 * dropped.
 */
#include "battle/field/verdicts.h"

#include "battle/field/battle_span.h"
#include "battle/field/bonus_planes.h"
#include "battle/field/coin_effects.h"
#include "battle/field/field_ids.h"
#include "battle/field/own_player.h"
#include "core/bus/bus.h"
#include "core/log.h"
#include "proto/error_code.h"
#include "ui/services/sound_component.h"
#include "ui/services/tips.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using namespace PlaneIds;

void OnGoldShort() {
  if (!StepDownForLackOfGold()) {
    OpenWindow(WinEnum::Win_DiscountStore);
    // TouchFireComponent listens to this, clears IsAutoFire and reports that firing has stopped.
    Publish(Msg::AutoAttackChange, false);
  }
}

void ShowPrize(const Plane& target, const Actor_AttackMonster& verdict) {
  const bool isOwn = IsOwnUser(verdict.UserId);
  if (isOwn) {
    CoinEffects::FlyCoins(target.Position(), verdict.Level);
  }
  if (target.PlaneId() == kGoldOrb) {
    PlaySound("biggold");
    ShowSpecialGold(verdict.Gold);
  } else if (target.PlaneId() < kBonusPlanes.first) {
    // Bonus planes other than the gold orb are left out of the kill display.
    CoinEffects::ShowKill(target.Position(), verdict.Level, verdict.Gold, isOwn);
  }
}

}  // namespace

void Verdicts::OnAttackMonsterResult(const Actor_AttackMonster& verdict) {
  if (!IsInBattle()) {
    return;
  }
  const Ref<Plane> target = targets->Find(verdict.PlaneObjectId);
  if (!target) {
    OnUnknownTarget(verdict);
  } else if (verdict.Error == ErrorCode::ERR_Actor_AttackMonsterGoldIsNotEnough) {
    // Tested before the general error branch, which would remove the target; here it stays on the
    // field.
    OnGoldShort();
  } else if (verdict.Error != 0) {
    OnRefused(target, verdict);
  } else if (verdict.IsOneKill) {
    OnKilled(target, verdict);
  } else {
    OnSurvived(target, verdict);
  }
}

// This is how a player hears that somebody else has let a world boss out.
void Verdicts::OnUnknownTarget(const Actor_AttackMonster& verdict) {
  // An own shot at a target that has already left needs no answer.
  if (IsOwnUser(verdict.UserId)) {
    return;
  }
  Log::Error("怪物ID是{0}", verdict.MonsterId);
  if (kWorldBosses.Contains(verdict.MonsterId)) {
    Log::Error("进入BOSS");
    bosses->OnOthersKill(verdict);
  }
}

void Verdicts::OnRefused(const Ref<Plane>& target, const Actor_AttackMonster& verdict) {
  ShowTips(verdict.Message);
  if (kWorldBosses.Contains(target->PlaneId())) {
    BossSequences::EndRound();
  }
  targets->Remove(target);
}

void Verdicts::OnKilled(const Ref<Plane>& target, const Actor_AttackMonster& verdict) {
  if (verdict.NationalDropId > 0) {
    CoinEffects::FlyHolidayDrop(target->Position(), verdict.NationalDropId);
  }
  if (kWorldBosses.Contains(target->PlaneId())) {
    BossSequences::OnWorldBossDrop(*target, verdict);
  } else if (kBossHelpers.Contains(target->PlaneId())) {
    bosses->SpecialPlaneControl(target, verdict.Gold);
  } else {
    // Comes before the removal, since it reads the target's position.
    ShowPrize(*target, verdict);
    targets->Remove(target);
  }
}

void Verdicts::OnSurvived(const Ref<Plane>& target, const Actor_AttackMonster& verdict) {
  const int id = target->PlaneId();
  // A VIP boss's death can come as IsDead without IsOneKill, which is why it is handled among the
  // survivors. It is tested first, or the next branch would treat the boss as merely worn down.
  if (kVipBosses.Contains(id) && verdict.IsDead) {
    bosses->OnVipBossDeath(target, verdict);
  } else if (kVipBosses.Contains(id)) {
    BossSequences::WearVipBoss(*target, verdict.BossActionPercent);
  } else if (kWorldBosses.Contains(id)) {
    BossSequences::OnWorldBossHit(*target);
  } else if (kBonusPlanes.Contains(id) && id != kGoldOrb) {
    // Its game comes in a push of its own.
    targets->Remove(target);
  }
}

}  // namespace ZoHotfix

/*
 * Plays the boss scenes of a battle: the VIP boss's look and death, the world boss round that
 * follows, and the helper plane's gold. OnVipBossDeath and OnOthersKill both go through
 * PrepareRound, which stops the firing, stores the verdict in WorldBossComponent and sets the
 * round to open some seconds later. The delayed steps use RunLaterInBattle, so the end of the
 * battle cancels them.
 */
#include "battle/field/boss_sequences.h"

#include "account/model/charge_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/bonus_planes.h"
#include "battle/field/coin_effects.h"
#include "battle/field/field_ids.h"
#include "battle/field/fire_component.h"
#include "battle/field/game_background_component.h"
#include "battle/field/touch_fire_component.h"
#include "battle/model/world_boss_component.h"
#include "core/bus/bus.h"
#include "core/helpers/random_helper.h"
#include "core/text/date_time.h"
#include "core/text/format.h"
#include "engine/motion/animator.h"
#include "engine/physics/circle_collider.h"
#include "ui/services/sound_component.h"

namespace ZoHotfix {
namespace {

constexpr double kSecondsBeforeRound = 4;
constexpr int kHighestLevelThatHelpClears = 99;

// Each has two chances in 99.
constexpr std::string_view kReactions[] = {"walk", "attack", "stun"};
constexpr int kChancesPerReaction = 2;

void PlayThenIdle(const Plane& boss, std::string_view clip) {
  const Node image = boss.Image;
  // The callback has its own copy of the node, so it does not refer to the Plane when the clip
  // ends.
  image.Get<Animator>()->Play(clip, Loop::Once).OnComplete([image] {
    image.Get<Animator>()->Play("idle", Loop::Forever);
  });
}

void ShowVipBossInside(const Plane& boss, bool isShown) {
  boss.Go.Find("Open/Boss").SetActive(isShown);
  boss.Go.Find("Open/Name").SetActive(isShown);
}

void StoreWorldBoss(const Actor_AttackMonster& verdict) {
  const std::optional<DateTime> end = DateTime::Parse(verdict.TotalRunTime);
  WorldBossComponent& boss = *WorldBossComponent::Instance();
  boss.BossId = Saturate<int>(verdict.MonsterId);
  boss.MaxHp = verdict.MonsterHp;
  boss.CurrentHp = verdict.MonsterVariationHp;
  boss.RoundCountDownTime = verdict.PerTime;
  // The verdict names an end time, which is kept as the seconds left from now: an end 90 seconds
  // ahead is stored as 90, and a text that does not parse as 0.
  boss.TotalCountDownTime = end ? Saturate<int>((*end - DateTime::Now()).TotalSeconds()) : 0;
  boss.CurrentRedDiamondReward = verdict.RedDiamond;
}

void OnEnterBoss() {
  GameBackgroundComponent::Instance()->ChangeBg(true);
  TouchFireComponent::Instance()->CanFire = true;
  Publish(Msg::ChangeBossRound, true);
}

}  // namespace

void BossSequences::SetUpVipBoss(Plane& boss) {
  // The boss's number among the VIP bosses is the level it asks for: number 3 is open from VIP
  // level 3 on.
  const bool isOpen = ChargeComponent::Instance()->GetRoleVipLevel() >=
                      PlaneIds::kVipBosses.NumberOf(boss.PlaneId());
  boss.Image.Get<CircleCollider>()->isTrigger = isOpen;
  boss.Go.Find("UnOpen").SetActive(!isOpen);
  boss.Go.Find("Open").SetActive(isOpen);
  ShowVipBossInside(boss, true);
  WearVipBoss(boss, 1);
  boss.Image.Get<Animator>()->Play("ddaii", Loop::Forever);
}

void BossSequences::WearVipBoss(Plane& boss, double remaining) {
  // Keeps the share within 0 and 1; zero, negative and NaN values all count as 0. With 0.25
  // remaining, the boss has opacity 0.75, the name 0.25, and the scale is 1.75.
  const float share = remaining > 0 ? static_cast<float>(std::min(remaining, 1.0)) : 0;
  boss.Go.Find("Open/Boss").SetOpacity(1 - share);
  boss.Go.Find("Open/Name").SetOpacity(share);
  boss.SetScale(2 - share);
}

void BossSequences::OnVipBossDeath(const Ref<Plane>& boss, const Actor_AttackMonster& verdict) {
  PrepareRound(verdict);
  ShowVipBossInside(*boss, false);
  for (const Ref<Plane>& other : targets->All()) {
    if (other != boss && other->PlaneCore->IsOnMove) {
      targets->Remove(other);
    }
  }
  // The boss itself outlasts the other moving planes, as its last clip still has to play. It is
  // removed by id once that ends.
  boss->Image.Get<Animator>()
      ->Play("ddaiii", Loop::Once)
      .OnComplete(targets.Get(), &Targets::RemoveById, boss->ObjectId());
}

void BossSequences::OnOthersKill(const Actor_AttackMonster& verdict) {
  // There is no death clip on this path; the targets rush out instead.
  targets->RushOut();
  PrepareRound(verdict);
}

void BossSequences::PrepareRound(const Actor_AttackMonster& verdict) {
  schedule->ClearGroup();
  // Firing stays off until OnEnterBoss allows it again, four seconds later.
  TouchFireComponent::Instance()->CanFire = false;
  FireComponent::Instance()->ClearAllBullet();
  // Stored before the round is announced, so that whoever hears ChangeBossRound finds the new
  // boss's numbers.
  StoreWorldBoss(verdict);
  PlaySound("bossenter");
  RunLaterInBattle(kSecondsBeforeRound, &OnEnterBoss);
}

void BossSequences::OnWorldBossHit(const Plane& boss) {
  // Draws 1 and 2 give reaction 0, 3 and 4 give 1, and 5 and 6 give 2. From 7 on, the result is
  // past the table and the boss does not react.
  const int reaction = (RandomHelper::RandomNumber(1, 100) - 1) / kChancesPerReaction;
  if (reaction < std::ssize(kReactions)) {
    PlayThenIdle(boss, kReactions[reaction]);
  }
}

void BossSequences::OnWorldBossDrop(const Plane& boss, const Actor_AttackMonster& verdict) {
  // A verdict without drops leaves even the stored hit points as they are.
  if (verdict.DropItems.empty()) {
    return;
  }
  PlayThenIdle(boss, "hit_1");
  CoinEffects::ShowBossExplosion(boss.Position());
  PlaySound("bossboom", 0.1f);
  WorldBossComponent::Instance()->CurrentHp = verdict.MonsterVariationHp;
  Publish(Msg::BossDrop, verdict);
}

// Takes back the background and the round message of OnEnterBoss, but leaves CanFire alone.
void BossSequences::EndRound() {
  GameBackgroundComponent::Instance()->ChangeBg(false);
  Publish(Msg::ChangeBossRound, false);
}

void BossSequences::SpecialPlaneControl(const Ref<Plane>& helper, int64_t gold) {
  const double seconds =
      CoinEffects::ShowCompanion(PlaneIds::kBossHelpers.NumberOf(helper->PlaneId()));
  // The blast and the gold wait until the companion's show is over, while the helper plane leaves
  // the targets right away.
  RunLaterInBattle(seconds, {this, &BossSequences::OnShowSpecialPlaneGetGold, gold});
  targets->Remove(helper);
}

void BossSequences::OnShowSpecialPlaneGetGold(int64_t gold) {
  PlaySound("bossboom", 0.3f);
  targets->ClearAllPlane(kHighestLevelThatHelpClears);
  ShowSpecialGold(gold);
}

}  // namespace ZoHotfix

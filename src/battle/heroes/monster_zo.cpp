/*
 * Wraps a cloned template: Awake binds its parts, Shake answers a hit, and PlayDeadAnim leads to
 * Dispose, at once or after the death has played. Only a death played to its end sends
 * Actor_NewMonster.
 */
#include "battle/heroes/monster_zo.h"

#include "net/hotfix/gate.h"
#include "proto/game/battle.h"

namespace ZoHotfix {
namespace {

constexpr float kRestingScale = 0.5f;
constexpr float kShakenScale = 0.6f;
constexpr double kShakeSeconds = 0.1;

}  // namespace

bool MonsterZo::CanBeMadeFrom(Node prototype) {
  return prototype && prototype.TryFind<Animator>("body") && prototype.TryFind("Binds/Head") &&
         prototype.TryFind("Binds/Body") && prototype.TryFind("Binds/Footer");
}

void MonsterZo::Awake(Node instance) {
  MonsterObj = instance;
  instance.SetParent(ViewObject);
  characterBody = instance.Find("body");
  characterClick = characterBody.Add<CharacterClick>();
  bodyAnimation = characterBody.Get<Animator>();
  Head = instance.Find("Binds/Head");
  Body = instance.Find("Binds/Body");
  Footer = instance.Find("Binds/Footer");
}

void MonsterZo::Shake() {
  // On quick hits the earlier shake is stopped first, or two would pull at the same scale. The new
  // one starts from the scale reached so far, swells to 0.6 and settles at 0.5, within 0.2
  // seconds.
  tweener.Kill();
  characterBody.SetLocalPosition({});
  tweener = Sequence(characterBody)
                .Then(Tween::Scale(characterBody, kShakenScale, kShakeSeconds))
                .Then(Tween::Scale(characterBody, kRestingScale, kShakeSeconds));
}

void MonsterZo::PlayDeadAnim(bool isDead) {
  if (isDead) {
    bodyAnimation->Play("Dead", Loop::Once).OnComplete(this, &MonsterZo::OnDeathPlayed);
  } else {
    Dispose();
  }
}

void MonsterZo::OnDeathPlayed() {
  Dispose();
  Send(Actor_NewMonster{});
}

void MonsterZo::OnDispose() {
  MonsterObj.DestroyNow();
  characterClick = nullptr;
  bodyAnimation = nullptr;
}

}  // namespace ZoHotfix

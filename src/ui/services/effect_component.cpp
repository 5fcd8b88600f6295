/*
 * Spawns pooled effects and, through EffectFactory, sends them back after a set time. GetEffect
 * makes a pool on the first request for a name, Place positions what it yields, and the Show
 * functions add a clip, a number or a path. The completion callbacks hold a copy of the lease,
 * with which they return the effect. A missing template gives a stale lease, so the lease or its
 * node is checked before use.
 */
#include "ui/services/effect_component.h"

#include "core/text/format.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/widgets/text.h"
#include "shell/resources/kw_resources.h"

namespace ZoModel {
namespace {

constexpr PoolSize kPoolSize{.preload = 5, .capacity = 30};
constexpr Vec2 kSpawnPoint{0, 0.5f};

Lease Place(std::string_view name, Vec2 pos) {
  const Lease effect = EffectComponent::Instance()->GetEffect(name);
  if (effect.IsHeld()) {
    effect.GetNode().SetWorldPosition(pos);
  }
  return effect;
}

void ShowAmount(Lease effect, int64_t value) {
  if (effect.IsHeld()) {
    effect.GetNode().Find<Text>("Text")->SetText(Format("+{0}", value));
  }
}

}  // namespace

Lease EffectComponent::GetEffect(std::string_view name) {
  auto pool = EffectPools.find(name);
  if (pool == EffectPools.end()) {
    const Node prototype = KwFramework::KwResources::Load<Node>(Format("EffectAttack/{0}", name));
    pool = EffectPools.emplace(name, NodePool::Create(prototype, kPoolSize, ViewObject)).first;
  }
  return pool->second->Spawn(kSpawnPoint);
}

void EffectComponent::Recycle(std::string_view name, Node effect) {
  if (const auto pool = EffectPools.find(name); pool != EffectPools.end()) {
    // The caller has only the node here, so the pool has to look up the lease that belongs to it.
    pool->second->LeaseOf(effect).GiveBack();
  } else {
    effect.DestroyNow();
  }
}

Lease EffectFactory::ShowEffect(std::string_view name, Vec2 pos, std::string_view clip,
                                double seconds) {
  const Lease effect = Place(name, pos);
  if (const Node node = effect.GetNode()) {
    // The timer alone ends the effect, whatever the clip's length: after 1.8 seconds the node goes
    // back even if its clip is still playing.
    Sequence(node).Wait(seconds).OnComplete([effect] { effect.GiveBack(); });
    if (!clip.empty()) {
      node.Find<Animator>("Anim")->Play(clip, Loop::Once);
    }
  }
  return effect;
}

void EffectFactory::ShowDiJiLaiXi(Vec2 pos) {
  ShowEffect("dijilaixi", pos, "", 3.5);
}

void EffectFactory::ShowBossJinbiGold(Vec2 pos, int64_t value) {
  ShowAmount(ShowEffect("bossjinbi", pos, "bao", 3.178), value);
}

void EffectFactory::ShowXiaoBossJinbiGold(Vec2 pos, int64_t value) {
  ShowAmount(ShowEffect("xiaobossjinbi", pos, "animation", 1.8), value);
}

void EffectFactory::ShowGoldNum(Vec2 pos, int64_t value) {
  const Lease effect = Place("shuzi", pos);
  ShowAmount(effect, value);
  if (const Node node = effect.GetNode()) {
    // Up one unit and down, then up 0.3 and down, all within one second, ending where it began.
    const std::vector<Vec2> twoBounces{pos + Vec2{0, 1}, pos, pos + Vec2{0, 0.3f}, pos};
    Tween::Path(node, twoBounces, 1).OnComplete([effect] { effect.GiveBack(); });
  }
}

}  // namespace ZoModel

// What a battle's frame costs before drawing: route moves, clips, triggers and idle pools.
#include <benchmark/benchmark.h>

#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/circle_collider.h"
#include "engine/pool/node_pool.h"
#include "engine/random.h"
#include "engine/routine/routine.h"

namespace Engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Three frames of 1/60 second, so each flying target starts a new move about every third frame.
constexpr double kStepSeconds = 0.05;
constexpr int kBullets = 40;

Vec2 Anywhere() {
  return {Random::Between(-3.75f, 3.75f), Random::Between(-6.67f, 6.67f)};
}

// The clip stretches the flame from (1, 1) to (1, 2). Its path "Flame" starts from Image, the node
// that carries the Animator, so the flame must stay below it.
Node MakePrototype(ColliderGroup group) {
  const auto set = MakeRef<ClipSet>();
  set->clips["fly"] = {1, {{"Flame", ClipProperty::Scale, {{0, {1, 1}}, {1, {1, 2}}}}}};
  const Node root = Node::CreatePrototype("plane");
  const Node image = Node::Create("Image", root);
  Node::Create("Flame", image);
  image.Add<Animator>(set, "fly");
  image.Add<CircleCollider>(group, 20);
  return root;
}

// The tween is started but not awaited; the wait of equal length paces the loop, which has no end
// of its own.
Routine FollowRoute(Node target) {
  while (true) {
    Tween::MoveInWorld(target, Anywhere(), kStepSeconds).Eased(Ease::Linear);
    co_await Seconds(kStepSeconds);
  }
}

// Takes the flying targets and the idle ones on top: {300, 3000} asks the pool for 3,300 clones
// and spawns 300.
void BattleFrame(benchmark::State& state) {
  const auto flying = static_cast<int>(state.range(0));
  const auto clones = flying + static_cast<int>(state.range(1));
  // The same seed for each run, so that runs draw from the same random sequence.
  Random::Seed(1);
  const auto targets = NodePool::Create(MakePrototype(ColliderGroup::Target), {clones, clones});
  const auto bullets = NodePool::Create(MakePrototype(ColliderGroup::Bullet), {0, kBullets});
  for (int i = 0; i < flying; ++i) {
    Start(FollowRoute(targets->Spawn().GetNode()));
  }
  for (int i = 0; i < kBullets; ++i) {
    bullets->Spawn(Anywhere());
  }
  // Only this loop is timed; filling the pools and Teardown stay outside it.
  for ([[maybe_unused]] auto frame : state) {
    RunFrame(kFrameSeconds);
  }
  Teardown();
}

BENCHMARK(BattleFrame)
    ->ArgNames({"targets", "idle"})
    ->Args({300, 0})
    ->Args({300, 3000})
    ->Args({1200, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();

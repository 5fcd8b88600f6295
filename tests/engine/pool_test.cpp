/*
 * Lends clones of a small animated prototype from a pool with one clone preloaded and room for
 * two. The cases follow a clone through spawning, giving back and spawning again, and check that
 * an old lease has no power over a clone lent anew. They also cover a full pool, a pool without a
 * prototype and a pool whose node is destroyed while a clone is out.
 */
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/circle_collider.h"
#include "engine/pool/node_pool.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class PoolTest : public Testing::EngineTest {
 protected:
  static Node MakePlane() {
    const auto set = MakeRef<ClipSet>();
    set->clips = {{"fly", {1}}, {"hit", {1}}};
    const Node plane = Node::CreatePrototype("plane");
    const Node image = Node::Create("Image", plane);
    image.Add<Animator>(set, "fly");
    image.Add<CircleCollider>();
    return plane;
  }

  const Ref<NodePool> pool = NodePool::Create(MakePlane(), {.preload = 1, .capacity = 2});
};

TEST_F(PoolTest, AReusedCloneCarriesNothingOfItsLastLife) {
  int calls = 0;
  const Lease first = pool->Spawn();
  const Node plane = first.GetNode();
  const Node image = plane.Find("Image");
  plane.SetParent(Node::Create("elsewhere"));
  plane.SetRotation(30);
  Tween::Scale(image, 3, 1).OnComplete([&] { ++calls; });
  image.Get<Animator>()->Play("hit", Loop::Once).OnComplete([&] { ++calls; });
  image.Get<CircleCollider>()->OnEnter([&] { ++calls; });
  // Half a second leaves the one-second tween unfinished, so the clone goes back with its tween
  // and completion callbacks still pending.
  Wait(0.5);
  first.GiveBack();
  EXPECT_FALSE(plane.IsActive());

  const Lease second = pool->Spawn({0.1f, 0});
  // This lease is stale although its node is in use again; giving it back must not take the clone
  // from the second holder.
  first.GiveBack();
  Node::Create("bullet").Add<CircleCollider>(ColliderGroup::Bullet, 10);
  // Long enough for a tween left over from the first life to finish and count a call. The bullet,
  // 10 canvas units from the clone, likewise offers a touch to a listener left behind.
  Wait(1);
  EXPECT_EQ(second.GetNode(), plane);
  EXPECT_TRUE(plane.IsActive());
  EXPECT_EQ(plane.CanvasPosition(), (Vec2{10, 0}));
  EXPECT_EQ(plane.Rotation(), 0);
  EXPECT_EQ(image.Scale(), (Vec2{1, 1}));
  EXPECT_EQ(image.Get<Animator>()->CurrentClip(), "fly");
  EXPECT_EQ(calls, 0);
}

TEST_F(PoolTest, ThePreloadedCloneIsLentFirst) {
  const Node idle = pool->GetNode().Find("Idle");
  ASSERT_EQ(idle.ChildCount(), 1);
  const Node preloaded = idle.Child(0);
  // The lease is dropped here without being given back, and the clone still counts as lent: Idle
  // stays empty.
  EXPECT_EQ(pool->Spawn().GetNode(), preloaded);
  EXPECT_EQ(idle.ChildCount(), 0);
}

TEST_F(PoolTest, AFullPoolReclaimsTheOldestAndSaysSo) {
  std::vector<std::string> reclaimed;
  pool->OnReclaim([&](Node node) { reclaimed.push_back(node.Name()); });
  std::vector<Lease> leases;
  for (const char* name : {"a", "b", "c"}) {
    leases.push_back(pool->Spawn());
    leases.back().GetNode().SetName(name);
  }
  // The third spawn found both places taken, so the clone named "a" was reclaimed and its lease
  // went stale.
  EXPECT_FALSE(leases[0].IsHeld());

  // A clone that was destroyed, or given back by its node, makes room without a victim.
  leases[2].GetNode().DestroyNow();
  pool->LeaseOf(pool->Spawn().GetNode()).GiveBack();
  pool->Spawn();
  EXPECT_TRUE(leases[1].IsHeld());
  EXPECT_THAT(reclaimed, ElementsAre("a"));
}

TEST_F(PoolTest, LeasesAreStaleWithoutAPoolOrAPrototype) {
  EXPECT_FALSE(NodePool::Create({}, {.preload = 5})->Spawn().IsHeld());

  const Lease lease = pool->Spawn();
  const Node plane = lease.GetNode();
  // Out of the pool's tree, the clone is not destroyed merely as a child of the pool's node, yet
  // it must be gone by the end.
  plane.SetParent({});
  pool->GetNode().Destroy();
  RunFrames();
  lease.GiveBack();
  EXPECT_FALSE(plane);
}

}  // namespace
}  // namespace Engine

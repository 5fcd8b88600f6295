/*
 * Places circles on a line, runs frames and compares the enter events that their listeners wrote
 * down, then drives a dragged node with raw touch input. Each event reads "listener<other", so a
 * touch between a target and a bullet leaves two entries, the target's first.
 */
#include "engine/input/input.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/drag_to_move.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class PhysicsTest : public Testing::EngineTest {
 protected:
  Ref<CircleCollider> Place(ColliderGroup group, const std::string& name, float x) {
    const Node node = Node::Create(name);
    node.SetLocalPosition({x, 0});
    const auto collider = node.Add<CircleCollider>(group, 10);
    collider->OnEnter([this, name](Ref<CircleCollider> other) {
      heard.push_back(name + "<" + other->GetNode().Name());
    });
    return collider;
  }

  // Two frames run so that a touch reported again in its second frame would show up. The exchange
  // empties the list, so each expectation sees only what is new.
  std::vector<std::string> Heard() {
    RunFrames(2);
    return std::exchange(heard, {});
  }

  std::vector<std::string> heard;
};

TEST_F(PhysicsTest, ABulletEntersATargetOnceForEachTouch) {
  const Node plane = Place(ColliderGroup::Target, "plane", 0)->GetNode();
  Place(ColliderGroup::Target, "wingman", -15);
  Place(ColliderGroup::Target, "closed", 25)->isTrigger = false;
  const Node bullet = Place(ColliderGroup::Bullet, "bullet", 25)->GetNode();
  EXPECT_THAT(Heard(), ElementsAre());

  const auto aTouch = ElementsAre("plane<bullet", "bullet<plane");
  // The larger scale counts, without its sign: the radius grows from 10 to 20, and 20 + 10 now
  // exceeds the distance of 25. From here the touch begins below 30, hence 31 and 29 further down.
  plane.SetScale({1, -2});
  EXPECT_THAT(Heard(), aTouch);

  bullet.SetLocalPosition({31, 0});
  EXPECT_THAT(Heard(), ElementsAre());
  bullet.SetLocalPosition({29, 0});
  EXPECT_THAT(Heard(), aTouch);

  // A pooled bullet that is fired again from the same spot within one frame.
  bullet.Hide();
  bullet.Show();
  EXPECT_THAT(Heard(), aTouch);
}

// The bullet overlaps both targets, but the first one's second listener destroys it at once.
// Neither the bullet's own listener nor the other target may hear of it after that.
TEST_F(PhysicsTest, ASpentBulletHitsNothingElse) {
  Place(ColliderGroup::Target, "first", 0)->OnEnter([](Ref<CircleCollider> bullet) {
    bullet->GetNode().DestroyNow();
  });
  Place(ColliderGroup::Target, "second", 5);
  Place(ColliderGroup::Bullet, "bullet", 0);
  EXPECT_THAT(Heard(), ElementsAre("first<bullet"));
}

TEST_F(PhysicsTest, DraggingMovesRelativelyAndStaysOnScreen) {
  const Node plane = Node::Create("plane");
  plane.SetLocalPosition({0, -250});
  const auto drag = plane.Add<DragToMove>();
  drag->margin.right = 75;

  Input::Get().Press({-300, 100});
  Input::Get().Move({-280, 130});
  EXPECT_EQ(plane.LocalPosition(), (Vec2{20, -220}));
  // The finger is now (600, -700) from its press, which would put the plane at (600, -950). The
  // right edge at 375 less the margin of 75 stops it at 300, and the bottom edge at -667.
  Input::Get().Move({300, -600});
  EXPECT_EQ(plane.LocalPosition(), (Vec2{300, -667}));

  drag->SetEnabled(false);
  Input::Get().Move({0, 0});
  EXPECT_EQ(plane.LocalPosition(), (Vec2{300, -667}));
}

}  // namespace
}  // namespace Engine

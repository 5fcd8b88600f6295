/*
 * Drives a sample unit through moving, following a path, turning, animation, recycling and the
 * camera, and checks the geometry helpers on their own. The fixture starts the layers, stores a
 * skeleton with a single leg and creates the unit with Id 7 from it. Wait and RunFrames then let
 * game time pass, and the tests compare where the unit stands with what speed and time predict.
 */
#include "engine/input/input.h"
#include "samples/units/animator_component.h"
#include "samples/units/camera_component.h"
#include "samples/units/move_component.h"
#include "samples/units/opera_component.h"
#include "samples/units/position_helper.h"
#include "samples/units/turn_component.h"
#include "samples/units/unit_path_component.h"
#include "samples_test.h"

namespace ZoModel {
namespace {

using namespace PositionHelper;
using testing::ElementsAre;

// Compares by distance, since steps summed over many frames are not exact. The listener prints the
// actual point when a match fails.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << arg.x << " " << arg.y << " " << arg.z;
  return Distance(arg, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) <
         1e-3;
}

class Units : public SamplesTest {
 protected:
  Units() {
    // Comes first, because Store needs the ResourcesComponent that Start adds.
    Start();
    const Node skeleton = Node::Create("Skeleton", Store("Unit"));
    Node::Create("Leg", skeleton);
    // Moves the leg's x from 0 to 100 in one second, so that x shows what percentage of the clip
    // has been played.
    const ClipChannel stride{"Leg", ClipProperty::Position, {{0, {0}}, {1, {100}}}};
    skeleton.Add<Animator>(MakeRef<ClipSet>(ClipSet{{{"Run", {1, {stride}}}}}));
    Game::Scene()->AddComponent<UnitComponent>();
    unit = UnitFactory::Create(7);
  }

  void Follow(Vector3 server, std::vector<float> xs, std::vector<float> zs) const {
    // Ys gets as many zeros as there are xs; `zs` may differ in length, which one test uses to
    // provoke an error.
    unit->GetComponent<UnitPathComponent>()->StartMove(
        {.X = server.x, .Z = server.z, .Xs = xs, .Ys = std::vector<float>(xs.size()), .Zs = zs});
  }

  Ref<Unit> unit;
};

TEST_F(Units, AMoveTakesItsTimeAndEndsExactlyOnTheTarget) {
  const auto mover = unit->GetComponent<MoveComponent>();
  const CancellationTokenSource earlier;
  // The target is 10 away, so a speed of 5 takes two seconds and one second leads to the midpoint.
  const ZoTask<> move = mover->MoveToAsync({6, 0, 8}, 5, earlier.Token());
  // A second call with the same target completes at once and leaves the running move at its old
  // speed.
  EXPECT_TRUE(mover->MoveToAsync({6, 0, 8}, 50).IsCompleted());
  Wait(1);
  EXPECT_THAT(unit->Position(), IsAt(3, 0, 4));
  Wait(0.99);
  EXPECT_FALSE(move.IsCompleted());
  RunFrames();
  EXPECT_TRUE(move.IsCompleted());
  EXPECT_EQ(unit->Position(), (Vector3{6, 0, 8}));

  const ZoTask<> back = mover->MoveToAsync({}, 10);
  // This token belongs to the finished move; cancelling it must not stop the new one.
  earlier.Cancel();
  Wait(1);
  EXPECT_TRUE(back.IsCompleted());
}

TEST_F(Units, APathCatchesUpWithTheServerAndANewOneReplacesIt) {
  // The server is 5 from the first point and the unit 10, so the unit has to hurry on this
  // stretch. The expected place fits a walk at 5: one second to the first point, then 0.2 seconds
  // along z.
  Follow({5, 0, 0}, {10, 10}, {0, 50});
  Wait(1.2);
  EXPECT_THAT(unit->Position(), IsAt(10, 0, 1));
  EXPECT_THROW(Follow({}, {1, 2}, {1}), std::out_of_range);

  // Its first point is the one that the cancelled walk was heading for.
  Follow({10, 0, 45}, {10, 5}, {50, 50});
  // The server needs one second for its last 5 along z; another half second at 5 takes the unit
  // from x 10 to 7.5.
  Wait(1.5);
  EXPECT_THAT(unit->Position(), IsAt(7.5, 0, 50));
  EXPECT_NEAR(unit->Rotation().Heading(), -90, 0.01);
}

TEST_F(Units, ATurnGoesTheShortWayAndIgnoresTheUnitsOwnPlace) {
  const auto turner = unit->GetComponent<TurnComponent>();
  turner->TurnImmediately(Vector3{1, 0, -1});
  // From heading 135 to 225 the short way is 90 degrees, so a quarter of the second adds 22.5.
  turner->Turn2D({-1, 0, -1}, 1);
  // The direction to its own place has no length; the turn in progress must go on.
  turner->Turn(unit->Position());
  Wait(0.25);
  EXPECT_NEAR(unit->Rotation().Heading(), 157.5, 0.01);
  // An angle of 0 means along x, which is heading 90. The view's rotation has the opposite sign,
  // hence -90.
  turner->Turn(0.0f, 0);
  RunFrames();
  EXPECT_THAT(unit->Rotation() * kForward, IsAt(1, 0, 0));
  EXPECT_NEAR(unit->ViewObject.WorldRotation(), -90, 0.01);
}

TEST_F(Units, AMotionPlaysAtItsSpeedAndCanBePaused) {
  const auto animator = unit->GetComponent<AnimatorComponent>();
  const auto stride = [&] { return unit->ViewObject.Find("Leg").LocalPosition().x; };
  animator->Play(MotionType::Idle);
  // Stretching a clip of one second to 200 gives a speed of 0.005, which is refused and leaves no
  // motion set.
  animator->PlayInTime(MotionType::Run, 200);
  EXPECT_THAT(TakeErrors(), ElementsAre("motionSpeed数值异常, 0.005, 此动作跳过"));
  EXPECT_EQ(animator->MotionType, MotionType::None);
  // The clip set holds only "Run".
  EXPECT_THROW(animator->PlayInTime(MotionType::Idle, 1), MissingObjectError);

  // Two seconds for the clip means half speed, so about half a second shows a quarter of the
  // stride.
  animator->PlayInTime(MotionType::Run, 2);
  Wait(0.51);
  EXPECT_NEAR(stride(), 25, 0.01);
  animator->PauseAnimator();
  // The second pause must not overwrite the speed that RunAnimator restores; the stride reaches 50
  // only at the old half speed.
  animator->PauseAnimator();
  Wait(0.3);
  EXPECT_NEAR(stride(), 25, 0.01);
  animator->RunAnimator();
  Wait(0.5);
  EXPECT_NEAR(stride(), 50, 0.01);
}

TEST_F(Units, ARecycledUnitKeepsNothingOfItsLastLife) {
  const Node first = unit->ViewObject;
  // Leaves the unit in the middle of a walk, which must not carry over to a unit created later.
  Follow({}, {10}, {0});
  EXPECT_THROW(UnitFactory::Create(7), std::invalid_argument);
  unit = nullptr;
  UnitComponent::Instance()->Remove(7);
  // Two are created, so that both a reused unit and a further one are checked.
  const Ref<Unit> units[] = {UnitFactory::Create(8), UnitFactory::Create(9)};
  Wait(0.5);
  EXPECT_FALSE(first);
  for (const Ref<Unit>& next : units) {
    EXPECT_THAT(next->Position(), IsAt(0, 0, 0));
    EXPECT_EQ(next->Rotation(), Quaternion());
  }
  Game::Scene()->RemoveComponent<UnitComponent>();
  EXPECT_TRUE(units[1]->IsDisposed());
  EXPECT_FALSE(UnitComponent::Instance());
}

TEST_F(Units, TheCameraFollowsAndARightClickFindsThePointOnTheMap) {
  const auto camera = Game::Scene()->AddComponent<CameraComponent>();
  // A frame without a unit must pass without trouble.
  RunFrames();
  camera->Unit = unit;
  unit->SetPosition({20, 3, 30});
  RunFrames();
  EXPECT_EQ(unit->ViewObject.CanvasPosition(), (Vec2{0, 100}));

  const Node map = Node::Create("Map");
  map.SetSize({400, 400});
  const auto opera = ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::OperaComponent>();
  const auto click = [&](Vec2 point) {
    Input::Get().OnSecondaryPress.Raise(point);
    ZoHotfix::Game::EventSystem()->Update();
    return opera->ClickPoint;
  };
  // The map is not in the Map layer yet, so the click finds nothing.
  EXPECT_THAT(click({100, 50}), IsAt(0, 0, 0));
  map.SetLayer(Layer::Map);
  // The unit is drawn at (0, 100), so the click lies 100 to its right and 50 below. At 100 canvas
  // units to one of the world, that is x 20 + 1 and z 30 - 0.5.
  EXPECT_THAT(click({100, 50}), IsAt(21, 0, 29.5));
  // Outside the map, so the previous point stays.
  EXPECT_THAT(click({300, 50}), IsAt(21, 0, 29.5));
  EXPECT_EQ(opera->frameClickMap.Z, 29.5f);
}

TEST(Positions, ARayMeetsASphereWhereGeometrySays) {
  const std::pair<Vector3, std::optional<float>> cases[] = {
      {{0, 0, 10}, 5}, {{3, 0, 10}, 6}, {{5, 0, 10}, {}}, {{0, 0, -10}, {}}, {{0, 0, 1}, 6}};
  for (const auto& [center, distance] : cases) {
    EXPECT_EQ(RayCastSphere({{}, {0, 0, 2}}, center, 5), distance) << center.x << " " << center.z;
  }
}

TEST(Positions, SidesAnglesAndDistancesAreSeenFromAbove) {
  for (const Vector3 origin : {Vector3{}, {4, 0, 1}, {-4, 2, 1}}) {
    for (const auto& [ahead, left] :
         {std::pair{kForward, Vector3{-1, 0, 0}}, {{1, 0, 0}, kForward}}) {
      // Three steps back or ahead do not change the side, and neither does the origin.
      EXPECT_TRUE(PointOnLeftSideOfVector(ahead, origin, origin + left - ahead * 3));
      EXPECT_FALSE(PointOnLeftSideOfVector(ahead, origin, origin - left + ahead * 3));
      // Angles run clockwise, so the left side is at 270 and not at 90.
      EXPECT_FLOAT_EQ(Vector3ToAngle360(ahead, left), 270);
      // The added height must not count: seen from above, the point is 3 away from the line.
      EXPECT_FLOAT_EQ(DistanceOfPointToVector(origin, origin + ahead * 2, origin + left * 3 + kUp),
                      3);
    }
  }
  // The points differ by (2, 2, 1), whose length is 3; hence the factor.
  EXPECT_THAT(GetVector3ToQuaternion({1, 1, 1}, {3, 3, 2}) * kForward * 3, IsAt(2, 2, 1));
}

}  // namespace
}  // namespace ZoModel

/*
 * Builds small node trees and checks how they are searched, destroyed, placed and touched. Diary
 * writes down each hook it receives, which turns the life of a component into a list that can be
 * compared, and Patch is a graphic that catches touches but draws nothing. Positions rest on a
 * canvas 750 wide and 1334 high with its origin in the centre, and on 100 canvas units to one
 * world unit.
 */
#include "engine/scene/graphic.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Scene = Testing::EngineTest;

class Diary : public Behaviour {
 public:
  explicit Diary(std::vector<std::string>* entries) : entries(entries) {}

 private:
  void OnWake() override { entries->push_back("wake"); }
  void OnEnable() override { entries->push_back("enable"); }
  void OnStart() override { entries->push_back("start"); }
  void OnFrame() override { entries->push_back("frame"); }
  void OnLateFrame() override { entries->push_back("late"); }
  void OnPause(bool paused) override { entries->push_back(paused ? "pause" : "resume"); }
  void OnQuit() override { entries->push_back("quit"); }
  void OnDisable() override { entries->push_back("disable"); }
  void OnDestroy() override { entries->push_back("destroy"); }

  // Not owned, and a clone writes to the same list as its prototype. The list must outlive the
  // hooks, so the test destroys the clone while the list is still in scope.
  std::vector<std::string>* entries;
};

// Destroys its own node during a frame and, from within that destruction, the parent above it. The
// second call therefore meets a child that is already being destroyed.
class ParentKiller : public Behaviour {
  void OnFrame() override { GetNode().DestroyNow(); }
  void OnDestroy() override { GetNode().Parent().DestroyNow(); }
};

struct Patch : Graphic {
  Patch() { catchesTouches = true; }
  void Draw(Painter&, const PlacedGraphic&) override {}
};

Node AddPatch(std::string_view name, Node parent, Vec2 size) {
  const Node node = Node::Create(name, parent);
  node.SetSize(size);
  node.Add<Patch>();
  return node;
}

MATCHER_P(IsNear, expected, "") {
  // Compares by distance, because a rotation by 90 degrees leaves small rounding errors that an
  // exact comparison would not forgive.
  return (arg - expected).Length() < 0.01f;
}

TEST_F(Scene, PathsReachInactiveChildrenButTheSceneSearchDoesNot) {
  const Node window = Node::Create("Window", Node::Create("Root"));
  Node::Create("Top Bar", window);
  const Node label = Node::Create("num", Node::Create("Top Bar", window));
  // A path may begin at any depth, whereas a leading slash ties it to the top, where only Root is.
  // The first "Top Bar" has no "num", so the search has to go on to its sibling of the same name.
  EXPECT_EQ(Node::FindInScene("Window/Top Bar/num"), label);
  EXPECT_FALSE(Node::FindInScene("/Window"));

  label.Parent().Hide();
  EXPECT_EQ(window.Find("Top Bar/num"), label);
  EXPECT_FALSE(Node::FindInScene("num"));
  EXPECT_EQ(Node::FindAnywhere("num"), label);
  EXPECT_THROW(window.Find("Absent"), MissingObjectError);
  // The label lies below the window, so this would close the tree into a loop.
  EXPECT_THROW(window.SetParent(label), std::invalid_argument);
}

TEST_F(Scene, AHandleGoesStaleAtTheEndOfTheFrameAndStaysSo) {
  const Node parent = Node::Create("Parent");
  const Node child = Node::Create("Child", parent);
  parent.Destroy();
  EXPECT_TRUE(child);

  RunFrames();
  // New nodes may take the places of the destroyed ones; the old handles must not come to life
  // with them.
  Node::Create("Reuses a slot", Node::Create("Reuses the other"));
  EXPECT_FALSE(parent);
  EXPECT_THROW(child.Name(), MissingObjectError);
  EXPECT_THROW(Node::Create("Orphan", parent), MissingObjectError);
}

TEST_F(Scene, HooksRunInOrderOnACloneAndNeverOnItsPrototype) {
  std::vector<std::string> entries;
  const Node prototype = Node::CreatePrototype("Plane");
  Node::Create("Image", prototype).Add<Diary>(&entries);
  RunFrames();

  const Node clone = prototype.Clone();
  RunFrames();
  clone.Hide();
  RunFrames();
  clone.Show();
  RunFrames();
  ReportPause(true);
  ReportQuit();
  clone.DestroyNow();

  // Showing the clone again brings "enable" but no second "wake" or "start", and the frame run
  // while it was hidden leaves no entry.
  EXPECT_THAT(entries, ElementsAre("wake", "enable", "start", "frame", "late", "disable", "enable",
                                   "frame", "late", "pause", "quit", "disable", "destroy"));
}

TEST_F(Scene, AHookMayDestroyItsOwnAncestors) {
  const Node parent = Node::Create("Parent");
  const auto killer = Node::Create("Child", parent).Add<ParentKiller>();
  RunFrames(2);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(killer->IsAlive());
}

TEST_F(Scene, ReparentingKeepsLocalOrWorldPlacement) {
  const Node turned = Node::Create("Turned");
  turned.SetLocalPosition({100, 0});
  turned.SetRotation(90);
  turned.SetScale(2);
  const Node node = Node::Create("Node");
  node.SetLocalPosition({10, 0});

  node.SetParent(turned);
  // The offset of 10 is doubled to 20 and turned to point up, which gives (100, 20) on the canvas,
  // or (1, 0.2) in world units.
  EXPECT_THAT(node.WorldPosition(), IsNear(Vec2{1, 0.2f}));

  node.SetParent({}, Keep::WorldPlacement);
  EXPECT_THAT(node.LocalPosition(), IsNear(Vec2{100, 20}));
  EXPECT_EQ(node.Rotation(), 90);
  EXPECT_EQ(node.Scale(), (Vec2{2, 2}));
}

TEST_F(Scene, AnchorsPlaceAndStretchANode) {
  const Node bar = Node::Create("Bar");
  bar.SetAnchors({{0, 1}, {1, 1}});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({-50, 100});
  // Both anchors lie on the top edge, so the width is 750 - 50 = 700 and the height is the plain
  // 100. With the pivot at the top centre the bar hangs down from 667 to 567.
  EXPECT_EQ(bar.CanvasRect(), (Rect{{-350, 567}, {350, 667}}));
  EXPECT_EQ(bar.LocalPosition(), (Vec2{0, 667}));
}

TEST_F(Scene, ATouchLandsOnTheFrontmostUnclippedGraphicThatCatchesIt) {
  const Node back = AddPatch("Back", {}, {400, 400});
  const Node view = Node::Create("View");
  view.SetSize({100, 100});
  view.SetClipsChildren(true);
  const Node front = AddPatch("Front", view, {300, 300});
  AddPatch("Decoration", {}, {400, 400}).Get<Patch>()->catchesTouches = false;

  // Decoration lies in front of all but catches nothing. At x = 100 Front would reach as far as
  // 150, but View clips it at 50, so Back is hit; 300 is beyond Back's own edge at 200.
  EXPECT_EQ(HitTest({0, 0}), front);
  EXPECT_EQ(HitTest({100, 0}), back);
  EXPECT_FALSE(HitTest({300, 0}));
  back.SetSortOrder(1);
  EXPECT_EQ(HitTest({0, 0}), back);
}

}  // namespace
}  // namespace Engine

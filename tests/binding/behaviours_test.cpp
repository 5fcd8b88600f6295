/*
 * Drives small interface behaviours with simulated touches and frames, and reads the effect back
 * from the node, its image, the camera or the entity tree. The fixture supplies one node of 100 by
 * 100 whose image catches touches. Destruction shows only after a frame has run, so the last test
 * steps frames before it looks at the node handles.
 */
#include "core/helpers/view_object_helper.h"
#include "core_support/core_test.h"
#include "engine/draw/screen.h"
#include "engine/input/input.h"
#include "ui/behaviours/ibutton.h"
#include "ui/behaviours/reference_collector.h"
#include "ui/behaviours/rotate_go.h"
#include "ui/behaviours/scale_camera.h"
#include "ui/behaviours/ui_entity.h"
#include "ui/behaviours/ui_tool.h"
#include "ui/services/registration.h"

namespace ZoModel {
namespace {

class Behaviours : public Testing::CoreTest {
 protected:
  Behaviours() {
    RegisterUi(modelTypes);
    StartLayers();
    // The touches in the tests lie on the x axis against this width: 40 and 45 hit the node, 60
    // misses it.
    node.SetSize({100, 100});
    image->catchesTouches = true;
  }

  const Node node = Node::Create("Node");
  const Ref<Image> image = node.Add<Image>();
  Input& input = Input::Get();
};

TEST_F(Behaviours, AButtonDarkensAndForgivesASmallSlipOffItsEdge) {
  const auto button = node.Add<KwFramework::Quelm::IButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The expected clicks are running totals: lifting at 45 gives 1, at 58, just past the edge,
  // still gives 2, and at 70 adds nothing. The tint must go in all three cases, click or not.
  for (const auto& [liftedAt, expected] : {std::pair{45.0f, 1}, {58.0f, 2}, {70.0f, 2}}) {
    input.Press({45, 0});
    EXPECT_EQ(image->color, button->OnClickColor);
    input.Move({liftedAt, 0});
    input.Release();
    EXPECT_EQ(image->color, kWhite);
    EXPECT_EQ(clicks, expected);
  }
}

TEST_F(Behaviours, OnlyWhatCatchesTouchesCountsAsInterface) {
  input.Press({60, 0});
  EXPECT_FALSE(UITool::IsClickUI());
  input.Move({40, 0});
  EXPECT_TRUE(UITool::IsClickUI());
  // No new touch is made: the flag is read at the time of the question, so clearing it changes the
  // answer for the same point.
  image->catchesTouches = false;
  EXPECT_FALSE(UITool::IsClickUI());
}

TEST_F(Behaviours, TheSpinnerTurnsEveryFrame) {
  node.Add<RotateGo>(1.5f);
  // The speed is degrees per frame, not per second: 10 frames of 1.5 make 15.
  RunFrames(10);
  EXPECT_FLOAT_EQ(node.Rotation(), 15);
}

TEST_F(Behaviours, TheCameraIsFittedOnlyWhenTheScreenChanges) {
  const auto fitter = node.Add<ScaleCamera>();
  // The frames pass with an unchanged screen, so the fitter must leave the default size alone;
  // FitTo is then called directly to stand for a new screen.
  RunFrames(2);
  EXPECT_EQ(Camera::Get().OrthographicSize(), Camera::kDefaultSize);
  fitter->FitTo({1080, 1920});
  EXPECT_FLOAT_EQ(Camera::Get().OrthographicSize(), 4.8f);
  fitter->landscape = true;
  fitter->FitTo({1920, 1081});
  EXPECT_FLOAT_EQ(Camera::Get().OrthographicSize(), 2.7f);
}

TEST_F(Behaviours, ACollectorGivesWhatItHoldsOnlyAsWhatItIs) {
  EXPECT_THROW(ViewObjectHelper::Get<Node>(node, "Self"), MissingObjectError);
  const auto collector = node.Add<ReferenceCollector>();
  collector->Add("Self", node);
  collector->Add("Icon", node);
  // A second entry under the same name replaces the first: "Icon" now yields the image, also
  // through its base Graphic, and no longer the node. A wrong type or an unknown name gives an
  // empty reference, not an exception.
  collector->Add("Icon", image);
  EXPECT_EQ(ViewObjectHelper::Get<Node>(node, "Self"), node);
  EXPECT_EQ(collector->Get<Graphic>("Icon"), image);
  EXPECT_FALSE(collector->Get<Node>("Icon"));
  EXPECT_FALSE(collector->Get<Image>("Self"));
  EXPECT_FALSE(collector->Get<Image>("Other"));
}

TEST_F(Behaviours, AnEntityTreeWrapsDescendantsAndTakesThemWithIt) {
  const Node leaf = Node::Create("Leaf", Node::Create("Branch", node));
  const auto root = ComponentFactory::Create<UI>(Pooled::No, "Root", node);
  // The entity is made on demand around an existing node, then kept, so asking again by the same
  // path returns the same one. Adding it a second time throws.
  const Ref<UI> child = root->Get("Branch/Leaf");
  EXPECT_EQ(child->SceneObject, leaf);
  EXPECT_EQ(leaf.Path(), "Node/Branch/Leaf");
  EXPECT_EQ(root->Get("Branch/Leaf"), child);
  EXPECT_FALSE(root->Get("Nothing"));
  EXPECT_THROW(root->Add(child), std::invalid_argument);

  root->Remove("Branch/Leaf");
  RunFrames();
  EXPECT_FALSE(leaf);
  const Ref<UI> branch = root->Get("Branch");
  // Disposing the root also disposes the child entity and destroys the scene node it wraps, which
  // here is the fixture's own.
  root->Dispose();
  RunFrames();
  EXPECT_TRUE(branch->IsDisposed());
  EXPECT_FALSE(node);
}

}  // namespace
}  // namespace ZoModel

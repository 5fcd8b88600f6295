/*
 * Runs command lines through RunCommand inside the test process, against a small node tree, and
 * checks the JSON text that comes back. The fixture builds a window holding one clickable button,
 * and tests add nodes to it, move them or hide them before the next command. State carries over
 * from line to line within a test, so the order of the steps matters. Successful answers begin
 * with "ok":true; refusals carry "ok":false and an error text.
 */
#include "drive/commands.h"

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/draw/bitmap.h"
#include "engine/draw/image_file.h"
#include "engine/socket/reachability.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace Drive {
namespace {

using namespace Engine;
using testing::HasSubstr;

class Commands : public Testing::EngineTest {
 protected:
  // Runs after the member initializers, so the button already stands under the window. The label
  // is the button's child and catches no touches itself.
  Commands() {
    button.Add<Button>()->OnClick([this] { ++clicks; });
    Node::Create("Label", button).Add<Text>()->SetText("<b>确定</b>");
  }

  // Catching touches is what lets a panel receive a tap, or block one meant for a node behind it.
  static Node AddPanel(std::string_view name, Node parent) {
    const Node panel = Node::Create(name, parent);
    panel.SetSize({100, 100});
    panel.Add<Image>()->catchesTouches = true;
    return panel;
  }

  std::string Run(std::string_view line) { return RunCommand(driver, line); }

  Driver driver;
  int clicks = 0;
  // Must stay declared before the button, whose initializer takes it as parent.
  Node window = Node::Create("Window", Node::Create("UIRoot"));
  Node button = AddPanel("Ok Button", window);
};

TEST_F(Commands, TapNamesWhatIsInTheWay) {
  EXPECT_EQ(Run("tap Window/Ok Button/Label"), R"({"ok":true})");

  // Made without a parent, so the error names it by a path of one part.
  const Node cover = AddPanel("Dialog", {});
  EXPECT_THAT(Run("tap Window/Ok Button"), HasSubstr("is covered by Dialog"));
  cover.DestroyNow();
  button.SetLocalPosition({0, 900});
  EXPECT_THAT(Run("tap Window/Ok Button"), HasSubstr("is off screen"));
  window.Hide();
  // The button still lies at y 900 here, so being hidden is reported ahead of being off screen.
  EXPECT_THAT(Run("tap Window/Ok Button"), HasSubstr("is hidden"));
  // Only the first tap clicked; the three refused ones never reached the button.
  EXPECT_EQ(clicks, 1);
}

// The caption catches no touches, so a tap on it falls through to the button behind and counts as
// a click. Once the button is in front, the same tap is refused.
TEST_F(Commands, ALabelIsNotCoveredByWhatLiesBehindIt) {
  const Node caption = Node::Create("Caption", window);
  caption.Add<Text>()->SetText("确定");
  EXPECT_EQ(Run("tap Window/Caption"), R"({"ok":true})");
  EXPECT_EQ(clicks, 1);

  button.BringToFront();
  EXPECT_THAT(Run("tap Window/Caption"), HasSubstr("is covered by UIRoot/Window/Ok Button"));
}

TEST_F(Commands, GetAndTreeDescribeNodes) {
  button.SetLocalPosition({10, -20});
  EXPECT_EQ(Run("tree Window"),
            R"({"ok":true,"nodes":[{"path":"Window/Ok Button","text":null,"button":true},)"
            R"({"path":"Window/Ok Button/Label","text":"<b>确定</b>","button":false}]})");
  // Hiding the parent turns the button's "active" and "button" to false, though "taps" stays true
  // and the node can still be found.
  window.Hide();
  EXPECT_EQ(Run("get Ok Button"),
            R"({"ok":true,"active":false,"text":null,"x":10.0,"y":-20.0,"children":["Label"],)"
            R"("rotation":0.0,"scale":[1.0,1.0],"slider":null,"fill":1.0,"picture":null,)"
            R"("taps":true,"button":false})");
}

// Numbers must come back as short decimals: 33.28f widened to a double is about 33.2799988, which
// would not equal the 33.28 expected here.
TEST_F(Commands, GetTellsTurnScaleSliderFillPictureAndTaps) {
  const Node bar = AddPanel("Bar", window);
  bar.SetLocalPosition({33.28f, -0.48f});
  bar.SetRotation(-12.5f);
  bar.SetScale({0.48f, 2});
  bar.Add<Slider>()->SetValue(0.3f);
  const Node fill = Node::Create("Fill", bar);
  const Ref<Image> image = fill.Add<Image>();
  image->fillAmount = 0.25f;
  image->sprite = Sprite::Decode(ImageFile::EncodePng(Bitmap(4, 4)), "Art/icons/coin");
  Node::Create("Label", bar).Add<Text>()->SetText("30%");
  // Turns "taps" false for the bar, although its image was set to catch touches.
  bar.Get<Image>()->SetEnabled(false);

  const struct {
    const char* path;
    const char* field;
    // Empty braces make a JSON null, and {0.48, 2.0} makes an array.
    nlohmann::json value;
  } cases[] = {
      {"Bar", "x", 33.28},          {"Bar", "y", -0.48},
      {"Bar", "rotation", -12.5},   {"Bar", "scale", {0.48, 2.0}},
      {"Bar", "slider", 0.3},       {"Bar", "taps", false},
      {"Bar", "button", true},      {"Bar/Fill", "fill", 0.25},
      {"Bar/Fill", "slider", {}},   {"Bar/Fill", "picture", "Art/icons/coin"},
      {"Bar/Fill", "taps", false},  {"Bar/Label", "fill", {}},
      {"Bar/Label", "picture", {}}, {"Ok Button", "taps", true},
  };
  for (const auto& [path, field, value] : cases) {
    const nlohmann::json answer = nlohmann::json::parse(Run(std::string("get ") + path));
    // The fallback "absent" keeps a missing field from passing for one that is null.
    EXPECT_EQ(answer.value(field, nlohmann::json("absent")), value) << path << " " << field;
  }
}

TEST_F(Commands, APathNamesTheNthOfChildrenWithOneName) {
  for (const char* text : {"一", "二", "三"}) {
    Node::Create("Tip", window).Add<Text>()->SetText(text);
  }
  Node::Create("Tip[9]", window);
  // Child 0 is the button, so child 2 is the second Tip.
  window.Children()[2].Hide();

  const nlohmann::json tree = nlohmann::json::parse(Run("tree Window"));
  std::vector<std::string> paths;
  for (const auto& node : tree["nodes"]) {
    paths.push_back(node["path"]);
  }
  // The tree leaves out the hidden second Tip but still counts it, so the third stays Tip[3]. The
  // first carries no number.
  EXPECT_THAT(paths, testing::ElementsAre("Window/Ok Button", "Window/Ok Button/Label",
                                          "Window/Tip", "Window/Tip[3]", "Window/Tip[9]"));
  // A path may start at the root, with or without a slash, or at a node further down. Counting
  // starts at 1, so Tip and Tip[1] are the same node, and hidden nodes can be named too.
  const struct {
    const char* path;
    const char* text;
  } cases[] = {{"Window/Tip[2]", "二"},
               {"UIRoot/Window/Tip[3]", "三"},
               {"Tip[3]", "三"},
               {"Tip", "一"},
               {"/UIRoot/Window/Tip[1]", "一"}};
  for (const auto& [path, text] : cases) {
    EXPECT_THAT(Run(std::string("get ") + path),
                HasSubstr(std::string(R"("text":")") + text + "\""))
        << path;
  }
  // A name of its own that ends in brackets, and counts past the end or of nothing.
  EXPECT_THAT(Run("get Window/Tip[9]"), HasSubstr(R"("ok":true)"));
  for (const char* path :
       {"Window/Tip[4]", "Window/Tip[0]", "Window[2]/Tip", "Window/Ok Button[2]"}) {
    EXPECT_THAT(Run(std::string("get ") + path), HasSubstr("there is no node")) << path;
  }
  // The error gives the full path from the root, with the number, even though the command used a
  // shorter one.
  EXPECT_EQ(Run("tap Window/Tip[2]"), R"({"ok":false,"error":"UIRoot/Window/Tip[2] is hidden"})");
}

TEST_F(Commands, TheAppsLifeAndItsNetwork) {
  struct Listener : Behaviour {
    void OnPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
  };
  const Ref<Listener> listener = window.Add<Listener>();
  RunFrames();
  for (const char* line : {"pause", "wait 60", "resume", "reach 0"}) {
    EXPECT_EQ(Run(line), R"({"ok":true})") << line;
  }
  EXPECT_EQ(InternetReachability(), Reachability::None);
  EXPECT_EQ(Run("reach 1"), R"({"ok":true})");
  EXPECT_EQ(InternetReachability(), Reachability::LocalNetwork);
  // Exactly one call for each change: the wait in the background adds none.
  EXPECT_THAT(listener->heard, testing::ElementsAre(true, false));

  // Resuming a game that is not paused is an error, as are surplus, missing or out-of-range
  // arguments.
  for (const char* line : {"resume", "pause x", "reach 2", "reach", "callback", "host"}) {
    EXPECT_THAT(Run(line), testing::StartsWith(R"({"ok":false,"error":)")) << line;
  }
  EXPECT_EQ(Run("pause"), R"({"ok":true})");
  EXPECT_THAT(Run("pause"), HasSubstr("in the background already"));
}

TEST_F(Commands, TheFingerWaitsAndShoots) {
  const Testing::TempFolder folder;
  const std::string file = folder.Path() / "frame.png";
  for (const std::string line : {"down 0 0", "move 5 5", "up", "wait 0.5"}) {
    EXPECT_EQ(Run(line), R"({"ok":true})");
  }
  Run("shot " + file);

  // Moving from 0 0 to 5 5 between press and release still counts as a click.
  EXPECT_EQ(clicks, 1);
  // An exact total, so a change in how many frames any of these commands runs shows up here.
  EXPECT_EQ(Clock::FrameCount(), 53);
  // Also fails when no picture was written, since file_size throws for a missing file.
  EXPECT_GT(std::filesystem::file_size(file), 0);
}

// Covers an empty line, an unknown word, bad or negative numbers, too few and too many arguments,
// a missing node and a path that cannot be written. Each must produce an answer rather than an
// exception.
TEST_F(Commands, BadCommandsAreAnsweredWithAnError) {
  for (const char* line : {"", "fly", "wait soon", "wait -1", "down 1", "down 1 2 3", "get Absent",
                           "type x", "shot /no/such/folder/frame.png"}) {
    EXPECT_THAT(Run(line), testing::StartsWith(R"({"ok":false,"error":)")) << line;
  }
}

}  // namespace
}  // namespace Drive

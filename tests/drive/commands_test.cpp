#include "drive/commands.h"

#include "engine/clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace Drive {
namespace {

using namespace Engine;
using testing::HasSubstr;

class Commands : public Testing::EngineTest {
 protected:
  Commands() {
    button.Add<Button>()->OnClick([this] { ++clicks; });
    Node::Create("Label", button).Add<Text>()->SetText("<b>确定</b>");
  }

  static Node AddPanel(std::string_view name, Node parent) {
    const Node panel = Node::Create(name, parent);
    panel.SetSize({100, 100});
    panel.Add<Image>()->catchesTouches = true;
    return panel;
  }

  std::string Run(std::string_view line) { return RunCommand(driver, line); }

  Driver driver;
  int clicks = 0;
  Node window = Node::Create("Window", Node::Create("UIRoot"));
  Node button = AddPanel("Ok Button", window);
};

TEST_F(Commands, TapNamesWhatIsInTheWay) {
  EXPECT_EQ(Run("tap Window/Ok Button/Label"), R"({"ok":true})");

  const Node cover = AddPanel("Dialog", {});
  EXPECT_THAT(Run("tap Window/Ok Button"), HasSubstr("is covered by Dialog"));
  cover.DestroyNow();
  button.SetLocalPosition({0, 900});
  EXPECT_THAT(Run("tap Window/Ok Button"), HasSubstr("is off screen"));
  window.Hide();
  EXPECT_THAT(Run("tap Window/Ok Button"), HasSubstr("is hidden"));
  EXPECT_EQ(clicks, 1);
}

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
  window.Hide();
  EXPECT_EQ(Run("get Ok Button"),
            R"({"ok":true,"active":false,"text":null,"x":10.0,"y":-20.0,"children":["Label"]})");
}

TEST_F(Commands, TheFingerWaitsAndShoots) {
  const Testing::TempFolder folder;
  const std::string file = folder.Path() / "frame.png";
  for (const std::string line : {"down 0 0", "move 5 5", "up", "wait 0.5"}) {
    EXPECT_EQ(Run(line), R"({"ok":true})");
  }
  Run("shot " + file);

  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Clock::FrameCount(), 53);
  EXPECT_GT(std::filesystem::file_size(file), 0);
}

TEST_F(Commands, BadCommandsAreAnsweredWithAnError) {
  for (const char* line : {"", "fly", "wait soon", "wait -1", "down 1", "down 1 2 3", "get Absent",
                           "type x", "shot /no/such/folder/frame.png"}) {
    EXPECT_THAT(Run(line), testing::StartsWith(R"({"ok":false,"error":)")) << line;
  }
}

}  // namespace
}  // namespace Drive

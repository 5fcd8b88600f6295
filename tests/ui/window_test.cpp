/*
 * Tests the window manager from registration to release. The first tests register small windows of
 * their own under a spare id; these write what happens to them into a shared diary, which a test
 * reads and empties to check the order of events. Later tests load the game's registered windows
 * and look at bindings, at touches that get past a dialog and at pictures that are let go after
 * closing. The last ones walk through the demo windows and the screen history.
 */
#include <algorithm>
#include <ranges>
#include <set>

#include "engine/draw/painter.h"
#include "engine/input/input.h"
#include "engine/scene/graphic.h"
#include "engine/widgets/image.h"
#include "game_support/game_test.h"
#include "ui/screens/screen_view.h"
#include "ui/window/open.h"
#include "ui/window/ui_manager.h"

namespace ZoHotfix {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// An id that no window of the game has.
constexpr WinEnum kSpareId = WinEnum::Win_DiamondExchange;
// Lends the test windows a real node tree, of which they use the children Center and CenterDown.
constexpr const char* kTemplate = "Windows/Quelm/Flying/Window_Flying";

// Reached through Global, because the manager creates the windows and a test has no other common
// place with them.
struct Diary {
  std::vector<std::string> entries;
};

void Note(std::string entry) {
  Global<Diary>().entries.push_back(std::move(entry));
}

// Marks its entries with "panel ", so that the diary shows whether the panel or its window got a
// message first.
class DiaryPanel : public AWindow {
  void RegisterActions() override {
    Handle(WinMsg::testMsg, [](const std::string& text) { Note("panel " + text); });
  }
};

class DiaryWindow : public AWindow {
  void RegisterActions() override {
    Handle(WinMsg::testMsg, [](const std::string& text) { Note(text); });
  }

  void Init() override {
    Note("init " + center.Name());
    AddPanel<DiaryPanel>("CenterDown");
  }

  void Open() override {
    AWindow::Open();
    Note("open");
    // Closing the window within this second must cancel the timer.
    After(1, [] { Note("timer"); });
  }

  // Already bound when Init runs, which reads the node's name.
  Bound<Node> center{this, "Center"};
};

// Fails to bind in two ways: one name has no node, while the other node exists but carries no
// Button. "empty" is noted only if both fields stay unset.
class MisboundWindow : public AWindow {
  void Init() override { Note(absent || wrongKind ? "bound" : "empty"); }

  Bound<Node> absent{this, "Absent"};
  Bound<Button> wrongKind{this, "Center"};
};

// Every node below `node`.
void CollectBelow(Node node, std::vector<Node>& found) {
  for (const Node child : node.Children()) {
    found.push_back(child);
    CollectBelow(child, found);
  }
}

// A panel that a window shows over itself, as a dialog of its own: a hidden node with a child that
// dims the whole canvas and catches every touch on it.
bool IsInnerDialog(Node node) {
  if (node.IsActiveSelf()) {
    return false;
  }
  // A child larger than the canvas passes as well, since its intersection with the canvas is the
  // canvas itself. One that leaves a strip free does not, as touches could get past it there.
  return std::ranges::any_of(node.Children(), [](Node child) {
    const Ref<Graphic> graphic = child.TryGet<Graphic>();
    return graphic && graphic->catchesTouches && child.IsActiveSelf() &&
           child.CanvasRect().Intersection(kCanvas) == kCanvas;
  });
}

// The controls of the window outside `dialog` that a finger could reach, with the dialog shown.
std::vector<std::string> ReachableAround(Node window, Node dialog) {
  std::vector<Node> nodes;
  CollectBelow(window, nodes);
  std::vector<std::string> reached;
  for (const Node node : nodes) {
    // Keeps only nodes that take a press themselves. A node that hands its press to another is
    // skipped, because that other node is in the list on its own account.
    if (node.IsWithin(dialog) || !node.IsActive() || PressTargetOf(node) != node) {
      continue;
    }
    const Vec2 centre = node.CanvasRect().Center();
    // Only the centre is tried, so a control counts as covered when something else takes the touch
    // there, even if an edge sticks out.
    if (kCanvas.Contains(centre) && PressTargetOf(HitTest(centre)) == node) {
      reached.push_back(Drive::Driver::PathOf(node));
    }
  }
  return reached;
}

// The sprites of the shown images below `node`, but for those below `except`.
std::set<Sprite*> ShownSprites(Node node, Node except = {}) {
  std::vector<Node> nodes{node};
  CollectBelow(node, nodes);
  std::set<Sprite*> sprites;
  for (const Node one : nodes) {
    const Ref<Image> image = one.TryGet<Image>();
    // A default `except` is an empty node and excludes nothing.
    if (image && image->sprite && one.IsActive() && !(except && one.IsWithin(except))) {
      sprites.insert(image->sprite.Get());
    }
  }
  return sprites;
}

class Windows : public Testing::GameTest {
 protected:
  template <class Window>
  static void Register(const char* path = kTemplate) {
    // Registering again under the spare id replaces the earlier class, which lets one test try
    // several.
    UIManager::Inst()->CheckType(UIManager::Describe<Window>({kSpareId, path}));
  }

  // Also empties the diary, so each call returns just what was noted since the last one.
  static std::vector<std::string> Entries() { return std::exchange(Global<Diary>().entries, {}); }
};

TEST_F(Windows, MessagesWaitForTheLoadAndReachPanelsFirst) {
  Register<DiaryWindow>();
  SendToWindow(kSpareId, WinMsg::testMsg, "a");
  // No class here handles this message; it must neither reach the diary nor hold up those after
  // it.
  SendToWindow(kSpareId, WinMsg::Tips, "unhandled");
  UIManager::Inst()->LoadWindow(kSpareId);
  SendToWindow(kSpareId, WinMsg::testMsg, "b");
  EXPECT_THAT(Entries(), ElementsAre("init Center", "panel a", "a", "panel b", "b"));

  const Node root = UIManager::Inst()->GetWindow(kSpareId)->Transform();
  UIManager::Inst()->UnLoadWindow(kSpareId);
  // Sent while no window is loaded, so it has to wait for the next instance, which gets it after
  // Init and before Open.
  SendToWindow(kSpareId, WinMsg::testMsg, "c");
  Frame();
  EXPECT_FALSE(root);
  OpenWindow(kSpareId);
  EXPECT_THAT(Entries(), ElementsAre("init Center", "panel c", "c", "open"));
}

TEST_F(Windows, AnOpenWindowStaysPutAndAnEarlierOpeningsTimerNeverFires) {
  Register<DiaryWindow>();
  OpenWindow(kSpareId, UILayer::Bottom);
  // The window is already open, so this call must neither move it to the other layer nor note a
  // second "open".
  OpenWindow(kSpareId, UILayer::Top);
  const Node root = UIManager::Inst()->GetWindow(kSpareId)->Transform();
  EXPECT_EQ(root.Parent().Name(), "Bottom");

  Wait(0.5);
  CloseWindow(kSpareId);
  OpenWindow(kSpareId, UILayer::Top);
  EXPECT_EQ(root.Parent().Children().back(), root);
  // The first opening's timer was due at 1.0 seconds and the second's is due at 0.5 + 1 = 1.5.
  // This wait ends at 1.4, past the first and short of the second; the next 0.1 reaches it.
  Wait(0.9);
  EXPECT_THAT(Entries(), ElementsAre("init Center", "open", "open"));
  Wait(0.1);
  EXPECT_THAT(Entries(), ElementsAre("timer"));
}

TEST_F(Windows, AMissingClassTemplateOrChildIsLogged) {
  OpenWindow(kSpareId);
  EXPECT_THAT(TakeErrors(), Contains("未注册窗口，无法加载:62"));

  Register<DiaryWindow>("Windows/Absent");
  OpenWindow(kSpareId);
  EXPECT_THAT(TakeErrors(), Contains("the template Windows/Absent is missing"));

  Register<MisboundWindow>();
  OpenWindow(kSpareId);
  // Exactly two errors, in the order in which the window declares its fields.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("MisboundWindow - Absent"),
                                        "节点没有对应组件：type【Engine.Button】 - Center"));
  EXPECT_THAT(Entries(), ElementsAre("empty"));
}

TEST_F(Windows, LoadingInTheBackgroundCountsEveryId) {
  Register<DiaryWindow>();
  std::vector<int> done;
  // None stands for no window, yet it has to count, or a caller waiting for three of three would
  // never finish.
  const WinEnum ids[] = {kSpareId, WinEnum::None, WinEnum::Win_Flying};
  UIManager::Inst()->AsyncLoadWindows(ids, [&](int, int count) { done.push_back(count); });
  Wait(0.2);
  EXPECT_THAT(done, ElementsAre(1, 2, 3));
  EXPECT_THAT(Entries(), ElementsAre("init Center"));
}

TEST_F(Windows, EveryRegisteredWindowLoadsAndBinds) {
  LogIn();
  // Every id between None and Win_All has its window, but the one that the game leaves free.
  std::set<int> unregistered;
  for (int id = 1; id < static_cast<int>(WinEnum::Win_All); ++id) {
    unregistered.insert(id);
  }
  unregistered.erase(static_cast<int>(kSpareId));
  // The ids 1 to 67 without the spare one, so this number changes whenever a window id is added.
  EXPECT_EQ(unregistered.size(), 66U);

  for (const auto& row : UIManager::Inst()->GetAllClassDatas()) {
    const auto id = static_cast<WinEnum>(row.Attribute.IntTag);
    UIManager::Inst()->LoadWindow(id);
    EXPECT_TRUE(UIManager::Inst()->GetWindow(id)) << row.Attribute.ResourcePath;
    // Erasing gives 0 for an id that was met before or lies outside the range, so duplicates fail
    // here and ids without a window fail after the loop.
    EXPECT_EQ(unregistered.erase(row.Attribute.IntTag), 1U) << row.Attribute.ResourcePath;
  }
  EXPECT_THAT(unregistered, testing::IsEmpty());
}

TEST_F(Windows, NoControlOfAWindowIsReachedUnderADialogThatItShows) {
  // Each window alone on the screen, above nothing, its nodes' own orders as they are.
  const Node screen = Node::Create("Screen");
  screen.SetSize(kCanvasSize);
  // Otherwise the game's own interface could take the touches that are meant for the window under
  // test.
  Node::FindInScene("UIRoot").Hide();
  int dialogs = 0;
  for (const auto& row : UIManager::Inst()->GetAllClassDatas()) {
    const auto id = static_cast<WinEnum>(row.Attribute.IntTag);
    UIManager::Inst()->LoadWindow(id);
    const Node window = UIManager::Inst()->GetWindow(id)->Transform();
    window.SetParent(screen);
    window.Show();
    std::vector<Node> nodes;
    CollectBelow(window, nodes);
    for (const Node dialog : nodes | std::views::filter(IsInnerDialog)) {
      dialog.Show();
      // Showing a dialog has no effect while one of its parents is hidden; such a dialog is not
      // counted.
      if (dialog.IsActive()) {
        ++dialogs;
        EXPECT_THAT(ReachableAround(window, dialog), testing::IsEmpty())
            << Drive::Driver::PathOf(dialog);
      }
      // Hidden again, so that the window's next dialog is tried without this one on top.
      dialog.Hide();
    }
    window.Hide();
  }
  // The cash-out, the lottery's panels, the card table's result, the battle's way out and more.
  EXPECT_GE(dialogs, 40);
}

TEST_F(Windows, AClosedWindowsPicturesGoSoonButThoseThatTheScreenStillShowsStay) {
  LogIn();
  OpenWindow(WinEnum::Win_Rank);
  Wait(1);
  Painter painter;
  painter.PaintScene();
  const Node window = UIManager::Inst()->GetWindow(WinEnum::Win_Rank)->Transform();
  const std::set<Sprite*> drawn = ShownSprites(window);
  ASSERT_TRUE(std::ranges::all_of(drawn, &Sprite::IsDecoded));

  CloseWindow(WinEnum::Win_Rank);
  // Painting goes on, so pictures still on the screen stay in use while those of the closed window
  // go unpainted for seven seconds.
  for (int second = 0; second < 7; ++second) {
    Wait(1);
    painter.PaintScene();
  }
  // The closed window is left out, so a picture counts as still shown only when something else
  // shows it.
  const std::set<Sprite*> stillShown = ShownSprites(Node::FindInScene("UIRoot"), window);
  int given = 0;
  for (Sprite* sprite : drawn) {
    EXPECT_EQ(sprite->IsDecoded(), stillShown.contains(sprite)) << sprite->Name();
    given += sprite->IsDecoded() ? 0 : 1;
  }
  // Without a minimum the test would also pass if no picture had been let go.
  EXPECT_GE(given, 3);
}

TEST_F(Windows, TheDemoWindowsOpenAndTakeTheirMessage) {
  LogIn();
  OpenWindow(WinEnum::Win_DemoMain);
  Wait(0.5);
  EXPECT_EQ(TextOf("window_demoMain/text_hotfixState"), "热更新已就绪");
  Snapshot("window_demoMain");
  CloseWindow(WinEnum::Win_DemoMain);
  OpenWindow(WinEnum::Win_Message);
  SendToWindow(WinEnum::Win_Message, WinMsg::testMsg);
  Wait(0.5);
  EXPECT_TRUE(IsShown("Window_Message/Text"));
  Snapshot("Window_Message");
}

TEST_F(Windows, ReturningToTheLoginScreenClosesWhatWasLeftOpen) {
  Register<DiaryWindow>();
  NavigateTo(ScreenViewEnum::Demo1);
  NavigateTo(ScreenViewEnum::Demo1);
  NavigateTo(ScreenViewEnum::Demo2);
  EXPECT_THAT(TakeErrors(), Contains("别闹，当前就是3"));
  OpenWindow(kSpareId);

  const auto layer = ScreenView::ScreenViewManager::Inst()->MainLayer;
  layer->BeginNavBack();
  EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Login));
  EXPECT_FALSE(IsWindowOpen(kSpareId));
  // Two steps forward end on Demo1, with an error for the one that finds no view ahead.
  layer->BeginNavForward();
  layer->BeginNavForward();
  EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Demo1));
  EXPECT_THAT(TakeErrors(), Contains("别闹，前方没有view"));
}

}  // namespace
}  // namespace ZoHotfix

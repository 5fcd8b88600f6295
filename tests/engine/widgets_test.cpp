/*
 * Feeds presses, moves, typing and wheel turns to widgets built from bare nodes, then checks what
 * they show and which callbacks ran. All gestures go through the one shared Input. Positions are
 * centre to centre with y upwards and the canvas centre at the origin, so a box of 100 there
 * reaches from -50 to 50.
 */
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Widgets : public Testing::EngineTest {
 protected:
  static Node AddBox(std::string_view name, Node parent, Vec2 size, Vec2 position = {}) {
    const Node box = Node::Create(name, parent);
    box.SetSize(size);
    box.SetLocalPosition(position);
    box.Add<Image>()->catchesTouches = true;
    return box;
  }

  // Shows three rows of 100 at a time; each row is a button.
  static Ref<ListView> AddList() {
    const Node list = AddBox("List", {}, {400, 300});
    const Node viewport = Node::Create("Viewport", list);
    viewport.SetSize(list.Size());
    Node::Create("Content", viewport);
    // The bar reaches from 210 to 230, beside the list's edge at 200, so a press on it touches no
    // row.
    AddBox("Scrollbar", list, {20, 300}, {220, 0}).Add<Scrollbar>();
    AddBox("ItemTemplate", list, {400, 100}).Add<Button>();
    return list.Add<ListView>();
  }

  void Drag(Vec2 from, Vec2 to) {
    input.Press(from);
    input.Move(to);
    input.Release();
  }

  void Tap(Vec2 point) { Drag(point, point); }

  Input& input = Input::Get();
};

TEST_F(Widgets, AButtonClicksOnlyWhenReleasedOverItWhileInteractable) {
  const Node node = AddBox("Button", {}, {100, 100});
  const auto button = node.Add<Button>();
  int clicks = 0;
  button->OnClick([&] { ++clicks; });

  input.Press({49, 49});
  EXPECT_LT(node.Scale().x, 1);
  input.Release();
  // The sunk button has left the finger's edge, and a mouse moves a little: it is still a tap.
  Drag({49, 0}, {53, 2});
  // Neither this nor the next tap counts: 200 is far past the edge at 50, and then the button is
  // switched off.
  Drag({0, 0}, {200, 0});
  button->SetInteractable(false);
  Tap({0, 0});

  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(node.Scale().x, 1);
  EXPECT_TRUE(node.Clone().Get<Button>()->OnClick.IsEmpty());
}

TEST_F(Widgets, TogglesOfAGroupFireOnlyOnChangeAndTheOldOneFirst) {
  const Node tabs = Node::Create("Tabs");
  tabs.Add<ToggleGroup>();
  const auto first = AddBox("First", tabs, {100, 100}).Add<Toggle>();
  const auto second = AddBox("Second", tabs, {100, 100}, {200, 0}).Add<Toggle>();
  const Node mark = Node::Create("On", first->GetNode());
  // Set before the callbacks are added, so this change is not heard.
  first->SetOn(true);
  std::vector<std::string> heard;
  first->OnChange([&](bool on) { heard.push_back(on ? "first on" : "first off"); });
  second->OnChange([&](bool on) { heard.push_back(on ? "second on" : "second off"); });

  // Tapping a toggle that is already on changes nothing, so only the middle one of these taps is
  // heard.
  Tap({0, 0});
  Tap({200, 0});
  Tap({200, 0});

  EXPECT_THAT(heard, ElementsAre("first off", "second on"));
  EXPECT_FALSE(mark.IsActive());
}

TEST_F(Widgets, ASliderClampsItsValueAndFollowsTheFingerOnlyWhenInteractable) {
  const Node bar = AddBox("Bar", {}, {200, 40});
  const auto fill = Node::Create("Fill", bar).Add<Image>();
  const auto slider = bar.Add<Slider>();

  slider->SetValue(7);
  // On a bar from -100 to 100 this point means 0.75, but the fill keeps the clamped 1 until the
  // slider is interactable.
  Tap({50, 0});
  EXPECT_EQ(fill->fillAmount, 1);
  // NaN compares false with both ends of a range, so a plain clamp would let it through.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(fill->fillAmount, 0);
  slider->interactable = true;
  // Only x counts once the bar is held: (50 + 100) / 200 = 0.75, though y has left the bar.
  Drag({-90, 0}, {50, 300});
  EXPECT_EQ(slider->GetValue(), 0.75f);
}

TEST_F(Widgets, AFieldTakesTypingWhileFocusedAndMasksByCharacter) {
  const Node node = AddBox("Field", {}, {300, 60});
  const auto label = Node::Create("Text", node).Add<Text>();
  const Node placeholder = Node::Create("Placeholder", node);
  const auto field = node.Add<InputField>();
  field->masked = true;
  field->maxLength = 4;

  Tap({0, 0});
  input.Compose("mi");
  EXPECT_EQ(label->GetText(), "**");
  // The line break is dropped and the limit of four leaves 密码ab, then backspace 密码a. Characters
  // count, not bytes: those three take seven bytes in UTF-8.
  input.Type("密码\nabc");
  input.PressKey(Key::Backspace);
  Tap({0, 400});
  input.Type("lost");

  EXPECT_EQ(field->GetText(), "密码a");
  EXPECT_EQ(label->GetText(), "***");
  EXPECT_FALSE(placeholder.IsActive());
}

TEST_F(Widgets, LayoutsSkipHiddenChildrenAndArrangeFromTheInside) {
  const Node row = Node::Create("Row");
  row.Add<LayoutGroup>()->spacing = {10, 0};
  const Node icon = AddBox("Icon", row, {50, 50});
  AddBox("Hidden", row, {500, 50}).Hide();
  const Node grid = AddBox("Grid", row, {200, 0});
  const auto cells = grid.Add<LayoutGroup>();
  cells->flow = Flow::Grid;
  cells->columns = 2;
  cells->fitsChildren = true;
  for (int i = 0; i < 3; ++i) {
    AddBox("Cell", grid, {100, 100});
  }

  // The grid must grow to two rows first. The row is then 50 + 10 + 200 = 260 wide and starts at
  // -130, which puts the icon at -105 and the grid at 30; its third cell is 50 to the left, at
  // -20.
  RebuildLayout(row);
  EXPECT_EQ(grid.Size(), (Vec2{200, 200}));
  EXPECT_EQ(icon.LocalPosition(), (Vec2{-105, 0}));
  EXPECT_EQ(grid.Child(2).CanvasPosition(), (Vec2{-20, -50}));

  icon.Hide();
  RunFrames();
  EXPECT_EQ(grid.LocalPosition(), Vec2());
}

TEST_F(Widgets, AListKeepsNodesOnlyForTheRowsInSight) {
  const auto list = AddList();
  std::vector<int> filled;
  const auto fill = [&](Node, int index) { filled.push_back(index); };
  list->Show(10'000, fill);
  EXPECT_EQ(list->Row(1).CanvasPosition(), Vec2());

  list->ScrollTo(500'050);
  RunFrames();
  // The view covers 500050 to 500350, which cuts rows 5000 and 5003, so four are needed.
  EXPECT_THAT(filled, ElementsAre(0, 1, 2, 5000, 5001, 5002, 5003));
  EXPECT_EQ(list->Content().ChildCount(), 4);
  EXPECT_EQ(list->Content().Find("5001").CanvasPosition(), (Vec2{0, 50}));

  // Two rows are shorter than the view, so even Stay cannot keep the old offset.
  list->Show(2, fill, Scroll::Stay);
  EXPECT_TRUE(list->Row(0));
  EXPECT_FALSE(list->Row(2));
}

TEST_F(Widgets, AListScrollsByDragWheelAndBarWithoutClickingARow) {
  const auto list = AddList();
  std::vector<int> clicked;
  list->Show(20, [&](Node row, int index) {
    // Replaced, not added, so that a node filled twice reports one index.
    row.Get<Button>()->OnClick.Replace([&, index] { clicked.push_back(index); });
  });

  // At offset 200 the pressed row 2 is on top, still under the finger at its release, yet this
  // must not click.
  Drag({0, -100}, {0, 100});
  EXPECT_EQ(list->Offset(), 200);
  input.Wheel(100);
  EXPECT_EQ(list->Offset(), 0);
  RunFrames();
  // The furthest offset is 20 * 100 - 300 = 1700, which shows rows 17 to 19, the last at y -100.
  Drag({220, 140}, {220, -400});
  RunFrames();
  Tap({0, -100});

  EXPECT_THAT(clicked, ElementsAre(19));
}

}  // namespace
}  // namespace Engine

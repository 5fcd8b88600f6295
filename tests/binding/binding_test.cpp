/*
 * Checks how changed members of a props object travel to widgets below a node. ListMembers ties a
 * member name to a field, a node path and usually a widget property; SetValue or SetPropertyChange
 * marks the name, and SetComponentValue delivers the marked members and clears the marks. The
 * fixture must register the adaptors and start their manager before anything is delivered. The
 * later tests cover faults, windows that own props, and the manager's forgetting of destroyed
 * nodes.
 */
#include "core_support/core_test.h"
#include "engine/widgets/text.h"
#include "shell/ienumerator_tool.h"
#include "ui/behaviours/ibutton.h"
#include "ui/binding/adaptors.h"
#include "ui/binding/props.h"

namespace KwFramework::Quelm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ZoHotfix::PropsCannonMultipleItem;
using ZoHotfix::PropsCannonMultipleWindow;

// The rows mix usable bindings with deliberately bad ones, "Odd" and "Numbers", which only matter
// once a test marks them.
struct CardProps : PropsBase {
  void ListMembers(StateMembers& members) const override {
    members.Add("Count", &CardProps::Count, "Label", BindTo<Text>("text"));
    members.Add("Tint", &CardProps::Tint, "Label", BindTo<Text>("color"));
    members.Add("Fill", &CardProps::Fill, "Bar", BindTo<Image>("fillAmount"));
    members.Add("HasBar", &CardProps::HasBar, "Bar", BindTo<Image>("active"));
    members.Add("Stars", &CardProps::Stars, "Stars",
                BindTo<TransformChild>("ShowHideChildByNumber"));
    members.Add("Tap", &CardProps::Tap, "Ok", BindTo<Button>("onClick"));
    // Two member names share the field Tap. Changes are marked by member name, so each route can
    // be triggered on its own.
    members.Add("SoftTap", &CardProps::Tap, "Ok", BindTo<IButton>("AddListener"));
    // No widget property is named here: the value is itself props, delivered to the node at this
    // path. While the reference is empty, marking it is a fault.
    members.Add("Badge", &CardProps::Badge, "Stars/1");
    members.Add("Odd", &CardProps::Count, "Label", BindTo<Text>("width"));
    members.Add("Numbers", &CardProps::Numbers, "Stars");
  }

  int64_t Count = 0;
  Color Tint;
  float Fill = 0;
  bool HasBar = true;
  int Stars = 0;
  Action Tap;
  Ref<PropsCannonMultipleItem> Badge;
  // Elements that are not props, so marking this member produces the list error.
  std::vector<int> Numbers{1};
};

class Binding : public Testing::CoreTest {
 protected:
  Binding() {
    // Registration fills hotfixTypes, which CheckTypes reads below, so it has to come first.
    RegisterAdaptors(hotfixTypes);
    StartLayers();
    GlobalNode().Add<IEnumeratorTool>();
    Manager()->CheckTypes(hotfixTypes);
    Manager()->Start();

    Node::Create("Label", card).Add<Text>();
    Node::Create("Bar", card).Add<Image>();
    Node::Create("Ok", card).Add<Button>();
    card.Find("Ok").Add<IButton>();
    AddRows(Node::Create("Stars", card));
  }

  static Ref<ComponentValueAdaptorManager> Manager() {
    return ComponentValueAdaptorManager::Inst();
  }

  static void AddRows(Node parent) {
    for (const char* name : {"0", "1", "2", "3"}) {
      Node::Create("DmgText", Node::Create(name, parent)).Add<Text>();
    }
  }

  // Joins the names of the children that are switched on themselves, in order; a parent that is
  // off makes no difference. With the first two of four rows on it gives "01", with none an empty
  // string.
  static std::string Shown(Node parent) {
    std::string names;
    for (const Node child : parent.Children()) {
      names += child.IsActiveSelf() ? child.Name() : "";
    }
    return names;
  }

  // SetValue both stores the text and marks it as changed. Assigning the field directly would
  // leave it unmarked and the text would never be delivered.
  static Ref<PropsCannonMultipleItem> Item(const char* text) {
    const auto item = MakeRef<PropsCannonMultipleItem>();
    item->SetValue("DmgText", text);
    return item;
  }

  const Node card = Node::Create("Card");
  CardProps props;
};

TEST_F(Binding, OnlyChangedMembersReachTheirWidgets) {
  EXPECT_EQ(Manager()->AdaptorCount(), 6);
  // More than 32 bits hold, so a narrowing on the way to the text would show.
  props.SetValue("Count", int64_t{5'000'000'000});
  props.SetValue("Tint", kBlack);
  props.SetValue("HasBar", false);
  props.SetValue("Stars", 2);
  props.SetValue("Badge", Item("x9"));
  // Assigned without a mark, so the bar keeps its fill of 1 until SetPropertyChange announces the
  // member further down.
  props.Fill = 0.25f;
  SetComponentValue(card, props);

  EXPECT_FALSE(props.IsChanged());
  EXPECT_EQ(card.Find<Text>("Label")->GetText(), "5000000000");
  EXPECT_EQ(card.Find<Text>("Label")->color, kBlack);
  EXPECT_FALSE(card.Find("Bar").IsActive());
  EXPECT_EQ(Shown(card.Find("Stars")), "01");
  EXPECT_EQ(card.Find<Text>("Stars/1/DmgText")->GetText(), "x9");
  EXPECT_EQ(card.Find<Image>("Bar")->fillAmount, 1);

  props.SetPropertyChange("Fill");
  SetComponentValue(card, props);
  EXPECT_EQ(card.Find<Image>("Bar")->fillAmount, 0.25f);
}

TEST_F(Binding, OnClickReplacesAndAddListenerAdds) {
  int taps = 0;
  props.Tap = [&] { ++taps; };
  // Each name is marked twice, and repeated marks are not merged. Button keeps only the last
  // handler, so one raise makes 1 tap; IButton collects both, so one invoke adds 2 and the total
  // is 3.
  for (const char* name : {"Tap", "SoftTap", "Tap", "SoftTap"}) {
    props.SetPropertyChange(name);
  }
  SetComponentValue(card, props);
  card.Find<Button>("Ok")->OnClick.Raise();
  EXPECT_EQ(taps, 1);
  card.Find<IButton>("Ok")->onClick.Invoke();
  EXPECT_EQ(taps, 3);
}

TEST_F(Binding, FaultsAreLoggedAndTheOtherMembersStillArrive) {
  card.Find("Bar").DestroyNow();
  // "Fill" alone accounts for the first three errors, because its node is gone; the next three
  // names give one each. "Count" is marked last to prove that earlier faults do not end the
  // delivery.
  for (const char* name : {"Fill", "Odd", "Badge", "Numbers", "Count"}) {
    props.SetPropertyChange(name);
  }
  SetComponentValue(card, props);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("节点不存在:Bar  -CardProps"), HasSubstr("节点不存在:Bar"),
                          HasSubstr("State不存在字段:Fill"), HasSubstr("不存在赋值字段:width"),
                          HasSubstr("类型不是props:"), HasSubstr("list数据错误:")));
  EXPECT_EQ(card.Find<Text>("Label")->GetText(), "0");
}

TEST_F(Binding, AWindowShowsAListOfPropsAndRefusesPropsOfAnotherClass) {
  const Node rows = Node::Create("Content", Node::Create("Panel", card));
  AddRows(rows);
  const auto window = MakeRef<AWindowOf<PropsCannonMultipleWindow>>();
  window->Attach(card);

  const auto levels = MakeRef<PropsCannonMultipleWindow>();
  // The list is assigned directly, so nothing on levels is marked and the first SetProps does not
  // take it. Once everything is marked, three items switch on three of the four rows.
  levels->PropsLevelItems = {Item("10"), Item("20"), Item("30")};
  window->SetProps(levels);
  EXPECT_NE(window->Props, levels);

  levels->SetAllPropertyChanged();
  window->SetProps(levels);
  EXPECT_EQ(Shown(rows), "012");
  EXPECT_EQ(rows.Find<Text>("2/DmgText")->GetText(), "30");

  window->SetProps(Item("40"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("类型转换失败:PropsCannonMultipleItem")));
  // The refused props leave the earlier ones in place; asking for them as an unrelated class
  // throws instead of returning an empty reference.
  EXPECT_EQ(window->GetProps<PropsBase>(), levels);
  EXPECT_THROW(window->GetProps<CardProps>(), InvalidCastError);
}

TEST_F(Binding, TheSweepForgetsOnlyDestroyedNodes) {
  RunFrames(2);
  SetComponentValue(card, props);
  SetComponentValue(card.Clone(), props);
  card.Destroy();
  // Destroying the node does not lower the count by itself. It is still 2 after waiting 29 and
  // drops to 1 by 31, when the sweep has passed; the clone stays bound.
  Wait(29);
  EXPECT_EQ(Manager()->BoundNodeCount(), 2);
  Wait(2);
  EXPECT_EQ(Manager()->BoundNodeCount(), 1);
}

}  // namespace
}  // namespace KwFramework::Quelm

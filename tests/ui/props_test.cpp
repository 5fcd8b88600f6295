/*
 * Checks that values held in props reach the nodes of an interface: one test fills a component's
 * text by property name, the other turns a path into an image's sprite.
 */
#include "ui/binding/props.h"

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game_support/game_test.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

using Props = Testing::GameTest;

TEST_F(Props, AComponentLoadsItsOwnTemplateAndShowsItsProps) {
  const auto item = Quelm::CreateComponent<ComponentLevelItem>();
  item->Props->SetValue("DmgText", "500");
  item->SetProps();
  EXPECT_EQ(item->Transform().Find<Text>("DmgText")->GetText(), "500");
}

TEST_F(Props, APathBecomesAPicture) {
  const Node seat = Node::Create("Row");
  // The image is taken before the props are applied, so the checks look at the picture that was
  // already there.
  const auto icon = Node::Create("Battery", seat).Add<Image>();
  Node::Create("Seat", seat);
  Node::Create("Damage", seat);
  ProposCombatBatteryItem props;
  props.BatteryIconPath = "Art/icons/coin";
  props.SetAllPropertyChanged();
  Quelm::SetComponentValue(seat, props);
  EXPECT_TRUE(icon->sprite);
  EXPECT_EQ(icon->sprite, KwResources::Load<Sprite>("Art/icons/coin"));
}

}  // namespace
}  // namespace ZoHotfix

// What the game has ready but does not call.

#include "account/model/user_component.h"
#include "battle/heroes/cannon_multiple.h"
#include "battle/heroes/damage_text.h"
#include "battle/heroes/progress_bar.h"
#include "battle/heroes/user_plane.h"
#include "battle/model/db_component.h"
#include "core/components/game.h"
#include "engine/widgets/text.h"
#include "game_support/game_test.h"
#include "shell/resources/kw_resources.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using SpareParts = Testing::GameTest;

Node Newest(const Ref<NodePool>& pool) {
  return pool->GetNode().Children().back();
}

TEST_F(SpareParts, FloatingTextsAreSpritesThatJumpAndReturnToTheirPools) {
  DamageTextFactory& factory = DamageTextFactory::Inst();
  const auto show = [&factory](bool isCrit, bool isOneKill) {
    factory.ShowDamageText("1x0", isCrit, isOneKill);
    return Newest(factory.TextPool).Get<Text>()->GetText();
  };
  EXPECT_EQ(show(false, false), "<sprite=1><sprite=0>");
  EXPECT_EQ(show(true, false), "<sprite=11><sprite=10>");
  EXPECT_EQ(show(true, true), "<sprite=20>\n");
  const Ref<NodePool> multiples = Game::Scene()->AddComponent<CannonMultipleComponent>()->lgp;
  CannonMultipleFactory::ShowCannonMultiple("25");
  EXPECT_EQ(Newest(multiples).Get<Text>()->GetText(), "<sprite=2><sprite=5>");

  Wait(0.5);
  EXPECT_GT(Newest(factory.TextPool).WorldPosition().y, 3);
  Wait(0.6);
  EXPECT_EQ(factory.TextPool->CountOut(), 0);
  EXPECT_EQ(multiples->CountOut(), 1);
  Wait(0.5);
  EXPECT_EQ(multiples->CountOut(), 0);
}

TEST_F(SpareParts, AHealthBarStartsFullAndEndsEmpty) {
  const Node object = KwResources::Load<Node>("Map/ProgressBar").Clone();
  const auto bar = ComponentFactory::Create<ProgressBar>(Pooled::No, object, Monster{.HP = 1500});
  EXPECT_EQ(object.Find<Text>("info")->GetText(), "1500 / 1500");
  EXPECT_EQ(object.Get<Slider>()->GetValue(), 1);
  bar->Dispose();
  EXPECT_EQ(object.Get<Slider>()->GetValue(), 0);
}

TEST_F(SpareParts, TheUserPlaneReportsEachRealMoveOnceInASharedRoom) {
  LogIn();
  const Node plane = Game::Scene()->AddComponent<UserPlaneConponent>()->UserPlaneGo;
  const auto reportsAfter = [&](int players, float x) {
    UserComponent::Instance()->PlayerTotalCount = players;
    plane.SetWorldPosition({x, -2});
    Wait(0.35);
    return Server().Received<Actor_AyncLocation>().size();
  };
  EXPECT_EQ(reportsAfter(1, 3), 0);
  EXPECT_EQ(reportsAfter(2, 1.005f), 0);
  EXPECT_EQ(reportsAfter(2, 1.02f), 1);
}

TEST_F(SpareParts, TheMapWindowFliesItsRouteAtOneSpeed) {
  Game::Scene()->GetComponent<DBComponent>()->Paths[1] = {{0, 0}, {1, 0}, {1, 1}};
  OpenWindow(WinEnum::Win_Map, UILayer::Top);
  Tap("Window_Map/btnPlay");
  Wait(1.5);
  EXPECT_NEAR(Find("sdfa").WorldPosition().y, 0.5, 0.1);
  Snapshot("Window_Map");
  Wait(1);
  EXPECT_EQ(Find("sdfa").WorldPosition(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace ZoHotfix

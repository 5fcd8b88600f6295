#include "battle/heroes/hero_mode.h"

#include "account/model/bag_component.h"
#include "battle/field/player_component.h"
#include "battle/heroes/background_component.h"
#include "battle/heroes/battery_component.h"
#include "battle/heroes/monster_component.h"
#include "battle/model/map_helper.h"
#include "game_support/game_test.h"
#include "proto/common/items.h"
#include "proto/game/weapons.h"
#include "standin/features/battle.h"
#include "ui/screens/navigation.h"
#include "ui/services/pictures.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

class Heroes : public Testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LogIn("hero");
    Enter();
  }

  void Enter() {
    TapAndWait("Window_LobbyMenu/HongBaoButton");
    Wait(2);
  }

  void Press(const std::string& path) { TapAndWait("Window_Main/" + path); }
  std::string Label(const std::string& path) const { return TextOf("Window_Main/" + path); }
  std::string MonsterName() const { return Label("NameInfo/Name/MonsterName"); }
  int BossSeconds() const { return std::stoi(Label("HpBarInfo/Boss/Time/TimeNum")); }

  void Deal(std::vector<Monster> monsters) {
    Me().Push(Actor_NewMonster{.Monsters = std::move(monsters)});
    Wait(0.05);
  }

  void TouchAt(Vec2 point) {
    Down(point);
    Wait(0.3);
    Up();
    Wait(0.1);
  }

  static std::string Row(int heroId, const std::string& path = "") {
    return Format("Window_Battery/ScrollViewBattery/Viewport/Content/Item_{0}/{1}", heroId, path);
  }

  // Each hero's id and seat.
  static std::vector<std::pair<int64_t, int>> Seated() {
    std::vector<std::pair<int64_t, int>> seated;
    for (const auto& [hero, seat] : BatteryComponent::Instance()->heroZos) {
      seated.emplace_back(hero->Id, seat);
    }
    return seated;
  }

  static Monster Slime(int64_t id) {
    return {.MonsterId = id, .Level = 7, .TemplateName = "Templates/HeroMonster/3001"};
  }
  static MonsterComponent& Monsters() { return *MonsterComponent::Instance(); }
};

TEST(MonsterCoins, GrowWithTheLevelFromTwoToFifteen) {
  for (const auto& [level, coins] : {std::pair{-5, 2}, {9, 2}, {10, 3}, {69, 14}, {100, 15}}) {
    EXPECT_EQ(MonsterComponent::CoinsFor(level), coins) << level;
  }
}

TEST_F(Heroes, AMonsterIsDealtHitKilledAndReplaced) {
  EXPECT_EQ(MonsterName(), "果冻怪");
  EXPECT_EQ(Label("Function/GoldCoin/Sum"), "800");
  TouchAt({0, -100});
  EXPECT_THAT(Server().Received<Actor_AttackMonster>(), IsEmpty());
  Wait(1.2);
  EXPECT_LT(Find("Window_Main/HpBarInfo/HPbar/Fill Area/Fill").Get<Image>()->fillAmount, 0.9f);
  Snapshot("Window_Main");

  ASSERT_TRUE(WaitUntil([] { return Monsters().Count() == 0; }));
  Wait(0.4);
  Snapshot("Window_Main-kill");
  EXPECT_THAT(Server().Received<Actor_NewMonster>(), IsEmpty()) << "not before it has died";
  Wait(0.6);
  EXPECT_THAT(Server().Received<Actor_NewMonster>(), SizeIs(1));
  EXPECT_EQ(MonsterName(), "夜蝠");
  EXPECT_EQ(Label("Function/StateButton/Name"), "BOSS进度 20%");

  Press("HpBarInfo/FlushButton");
  EXPECT_EQ(MonsterName(), "毒蘑菇");
  EXPECT_EQ(Label("HpBarInfo/FlushButton/FlushText"), "00:30");
  Press("HpBarInfo/FlushButton");
  EXPECT_THAT(Server().Received<Actor_ManualRefreshMonster>(), SizeIs(1));
  EXPECT_EQ(Monsters().Count(), 1);
  Wait(31);
  Press("HpBarInfo/FlushButton");
  EXPECT_THAT(Server().Received<Actor_ManualRefreshMonster>(), SizeIs(2));
}

TEST_F(Heroes, ABossRunsAgainstOneClockThatAFreezeSetsBack) {
  Press("Function/StateButton");
  EXPECT_EQ(LastTip(), "进度不足，再消灭几只怪物吧");
  Press("Function/BossButton");
  Wait(2);
  Press("Function/BossButton");
  Wait(3.2);
  EXPECT_EQ(BossSeconds(), 42);
  EXPECT_EQ(BackgroundComponent::Instance()->spriteRenderer->sprite,
            PictureOf("Templates/BackGround/bossbg"));

  Press("Function/FrozenButton");
  Press("Function/FrenzyButton");
  Wait(1);
  EXPECT_NEAR(BossSeconds(), 56, 1);
  EXPECT_EQ(Monsters().currentAttackPeriod, 125);
  EXPECT_EQ(Label("Function/BossButton/Num"), "1");
  Wait(2.5);
  Snapshot("Window_Main-boss");

  Press("Function/BoomButton");
  Wait(1);
  EXPECT_FALSE(IsShown("Window_Main/HpBarInfo/Boss"));
  Wait(12);
  EXPECT_EQ(Monsters().currentAttackPeriod, 500);
}

TEST_F(Heroes, ABossPanelShowsZeroAndThenGoes) {
  Monster boss = Slime(1);
  boss.IsBoos = true;
  boss.LiveTime = 1;
  Me().SetCount(Server::kGold, 0);  // No volleys, so the server deals nothing else.
  Deal({boss});
  Wait(1.4);
  EXPECT_TRUE(IsShown("Window_Main/HpBarInfo/Boss"));
  EXPECT_EQ(BossSeconds(), 0);
  EXPECT_EQ(Label("Function/StateButton/Name"), "BOSS挑战中");
  Wait(1);
  EXPECT_FALSE(IsShown("Window_Main/HpBarInfo/Boss"));
  EXPECT_EQ(Label("Function/StateButton/Name"), "请先点杀怪物获取进度");
}

TEST_F(Heroes, AMissingItemIsNotSentAndACardIsOffered) {
  Me().SetCount(Server::kHolySword, 0);
  Me().SetCount(Server::kFrenzyCard, 0);
  BagComponent::GetBagInfos();
  Wait(0.2);
  Press("Function/BoomButton");
  EXPECT_EQ(LastTip(), "道具不足，无法使用圣剑！");
  Press("Function/FrenzyButton");
  EXPECT_EQ(LastTip(), "道具不足，请兑换后使用");
  EXPECT_TRUE(IsShown("Window_BuyItem"));
  EXPECT_THAT(Server().Received<Actor_UseItem>(), IsEmpty());
}

TEST_F(Heroes, AreUnlockedSeatedAndInspected) {
  Press("Menu/Battery");
  for (const int id : {2, 3, 4, 5}) {
    TapAndWait(Row(id, "UnLockBtn"));
    TapAndWait(Row(id, "UnEquipBtn"));
  }
  TapAndWait(Row(2, "EquipBtn"));
  Wait(3);
  Snapshot("Window_Battery");

  TapAndWait(Row(6, "Name"));
  EXPECT_EQ(TextOf("Window_HeroInfos/StatusBg/Crit/Value"), "30%");
  Snapshot("Window_HeroInfos");
  TapAndWait("Window_HeroInfos/UnLockBtn");
  TapAndWait(Row(6, "UnEquipBtn"));
  TapAndWait("Window_Battery/Close");
  EXPECT_THAT(Seated(), ElementsAre(Pair(1, 0), Pair(3, 2), Pair(4, 3), Pair(5, 4), Pair(6, 1)));
  Wait(3);
  Snapshot("Window_Main-heroes");

  TouchAt(BatteryComponent::Instance()->GetBattery(0)->RoleTransf.CanvasPosition());
  EXPECT_EQ(TextOf("Window_HeroInfos/NameBg/Text"), "见习炮手");
  TapAndWait("Window_HeroInfos/EquipBtn");
  EXPECT_THAT(Seated(), SizeIs(4));
}

TEST_F(Heroes, ThePocketAndTheMultiplesOpenFromTheMenu) {
  Press("Menu/Pocket");
  EXPECT_EQ(TextOf("Window_Pocket/3/Amount"), "3");
  Snapshot("Window_Pocket");
  TapAndWait("Window_Pocket/3");
  EXPECT_THAT(DialogText(), testing::HasSubstr("圣剑"));
  Confirm();
  TapAndWait("Window_Pocket/Close");

  Press("Menu/CannonMultiple");
  const auto state = [](int row, const char* path) {
    return Format("Window_CannonMultiple/ScrollView/Viewport/Content/{0}/StateButton/{1}", row,
                  path);
  };
  TapAndWait(state(2, "UnUseState"));
  EXPECT_TRUE(IsShown(state(2, "UseState")));
  EXPECT_EQ(TextOf(state(6, "UnlockState/CurrencyAmount")), "？？？");
  Snapshot("Window_CannonMultiple");
  TapAndWait(state(5, "UnlockState"));
  EXPECT_EQ(TextOf(state(6, "UnlockState/CurrencyAmount")), "500");
  EXPECT_THAT(Server().Received<Actor_CannonMultipleUnLock>(), SizeIs(1));
}

TEST_F(Heroes, OddListsLeaveTheFieldSound) {
  Deal({Slime(1)});
  const Node first = Monsters().Get(1)->MonsterObj;
  Deal({Slime(1), Slime(2), {.MonsterId = 3, .TemplateName = "Templates/Items/1"}});
  EXPECT_FALSE(first);
  EXPECT_EQ(Monsters().Count(), 2);
  Deal({});
  EXPECT_EQ(Monsters().Count(), 0);

  BatteryComponent::Instance()->InBattle(
      {.IsUnLock = true, .IsInBattle = true, .TemplatePath = "../Prefabs/Hero/2", .BatteryId = 2});
  EXPECT_THAT(Seated(), SizeIs(1));
}

TEST_F(Heroes, LeavingEndsTheModeAndTheNextBattleIsOrdinary) {
  Press("Function/BoomButton");
  NavigateTo(ScreenViewEnum::Lobby);
  Deal({Slime(1)});
  Wait(1);
  EXPECT_EQ(Monsters().Count(), 0);
  EXPECT_THAT(Server().Received<Actor_NewMonster>(), IsEmpty());
  EXPECT_FALSE(IsShown("Window_Main"));

  Enter();
  EXPECT_EQ(Monsters().Count(), 1);
  EXPECT_THAT(Seated(), SizeIs(1));
  TapAndWait("Window_Game/UpLeft/MenuBtn");
  TapAndWait("Window_Game/UpLeft/MenuBtn/Menu/Exit");
  TapAndWait("Window_Game/ExitInfo/ExitBtn");
  Wait(2);

  Server().DropConnections();
  ASSERT_TRUE(WaitUntil([this] { return !DialogText().empty(); }, 60));
  Confirm();
  Wait(0.5);
  // What was sent on the dead connection.
  TakeExceptions();
  LogIn("veteran");
  Enter();
  EXPECT_FALSE(HeroMode::IsOn());
  EXPECT_TRUE(PlayerComponent::Instance()->PlayerObj.IsActive());
  EXPECT_TRUE(IsShown("Window_Game/MidRight"));
  Down({0, -100});
  EXPECT_TRUE(WaitUntil([this] { return !Server().Received<Actor_AttackMonster>().empty(); }, 30));
  Snapshot("Window_Game-after-heroes");
}

}  // namespace
}  // namespace ZoHotfix

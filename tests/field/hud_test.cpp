/*
 * Works the battle HUD from both sides, pressing its buttons as a player and pushing messages as
 * the server, and reads back labels, windows, tips and the messages sent. Tests that depend on
 * limits, such as locked multiples, few cards or a low VIP level, run on RegularsHud with its
 * smaller account. Several leave by the menu or lose the line and enter again, to tell what
 * belongs to one battle, such as bullets and automatic fire, from what belongs to the account,
 * such as the winnings log. Waits stand where a slide, a cooldown or an answer has to finish
 * before the next check means anything.
 */
#include "hud_test.h"

#include <gmock/gmock.h>

#include "battle/windows/loading_overlay.h"
#include "proto/common/items.h"
#include "proto/game/activities.h"
#include "proto/game/player.h"
#include "proto/game/rooms.h"
#include "proto/game/weapons.h"
#include "proto/game/welfare.h"
#include "standin/features/weapons.h"
#include "ui/services/sound_component.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

// Has 860,000 gold, VIP 2, three of each card and the multiples up to 2000.
class RegularsHud : public HudTest {
 protected:
  // Set in the constructor because SetUp logs in with it.
  RegularsHud() { account = "pilot"; }

  void SetGold(int64_t gold) {
    // Changes the server's count; the wait gives the client time to learn of it.
    Me().SetCount(Server::kGold, gold);
    Wait(0.1);
  }
};

TEST(LoadingTitle, GoesByTheChannel) {
  // The titles follow no order: 1033 gives 12 but 1039 gives 11, and 1040 gives 1 just as 1000
  // does. 999 is the last channel before the first title.
  const std::pair<int, int> cases[] = {{999, 0},  {1000, 1},  {1033, 12},  {1039, 11},
                                       {1040, 1}, {1055, 15}, {20'500, 20}};
  for (const auto& [channel, title] : cases) {
    EXPECT_EQ(LoadingOverlay::TitleOfChannel(channel), title) << channel;
  }
}

TEST_F(RegularsHud, ABattleFromTheLobbyAndBackAndACleanOneAfterIt) {
  Press("UpLeft/MenuBtn");
  Snapshot("Window_Game-menu");
  Press("UpLeft/MenuBtn/Menu/Exit");
  Snapshot("Window_Game-exit");
  // Continuing only closes the dialog, so the single exit message counted below comes from
  // LeaveByMenu.
  Press("ExitInfo/ContinueBtn");
  LeaveByMenu();
  ASSERT_TRUE(IsOnScreen(ScreenViewEnum::Lobby));
  EXPECT_EQ(Server().Received<Actor_ExitMapRefresh>().size(), 1);

  TapAndWait("Window_LobbyMenu/HongBaoButton");
  EXPECT_TRUE(Shows("Loading"));
  Snapshot("Window_Game-loading");
  Wait(2);
  EXPECT_EQ(Label("Down/Gold/Num"), "860000");
  EXPECT_FALSE(Shows("Down/MoreMiniGame"));
  Press("MidRight/AutoAttackBtn");
  // The fourth line fills last, so by then several winnings have come in and the picture shows a
  // log in use.
  ASSERT_TRUE(WaitUntil([&] { return !Label("GameInfo/4/Sum").empty(); }, 40));
  EXPECT_THAT(Label("GameInfo/1/Sum"), HasSubstr("金币+"));
  EXPECT_THAT(Label("Down/Gold/Num"), HasSubstr("万"));
  EXPECT_NE(Label("MidLeft/RedPocketProgressBar/Text/Image/Text"), "还差200炮");
  Snapshot("Window_Game");

  LeaveByMenu();
  TapAndWait("Window_LobbyMenu/ActivityButton");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Notice));
  DismissNotice();
  TapAndWait("Window_LobbyMenu/HongBaoButton");
  // The last battle was left with the automatic fire running; neither its bullets nor its button's
  // mark may show in the next.
  EXPECT_TRUE(Guns().BulletObjects.empty());
  EXPECT_FALSE(Shows("MidRight/AutoAttackBtn/Open"));
  EXPECT_FALSE(Shows("ExitInfo"));
}

TEST_F(HudTest, TheOfflineDialogEndsTheBattleAndItsBonusGameUnpaid) {
  Press("MidRight/AutoAttackBtn");
  // The bonus game would run for 60 seconds, so it is still open when the line drops, and ending
  // it this way must not bring up its reward window.
  Push(Actor_TreasureReward{.CountDown = 60, .Score = 8});
  Server().DropConnections();
  ASSERT_TRUE(WaitUntil([&] { return !DialogText().empty(); }, 30));
  Confirm();
  Wait(0.5);
  EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Login));
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_SpecialGet));
  EXPECT_FALSE(Trigger().IsAutoFire);
  // The battle's music is unloaded with it, which makes the last check of this test a check that a
  // new battle loads and starts it again.
  EXPECT_FALSE(SoundComponent::Instance()->IsContainClip("Prefabs/Audio/gamebgm"));
  // Clears what was raised on the closed line before the account logs in again.
  TakeExceptions();

  LogIn();
  Enter();
  EXPECT_FALSE(Shows("Loading"));
  EXPECT_TRUE(
      SoundComponent::Instance()->GetAudioSource("Prefabs/Audio/gamebgm")->audio->IsPlaying());
}

TEST_F(HudTest, TheShortcutsOpenTheirWindowsOverTheBattle) {
  using enum WinEnum;
  const std::pair<const char*, WinEnum> shortcuts[] = {
      {"Down/Gold/AddBtn", Win_Shop},
      {"Down/RedDiamond/AddBtn", Win_Exchange},
      {"MidLeft/RedPocketProgressBar", Win_RedPocketEx},
      {"Down/MoreMiniGame", Win_MoreGame},
      {"MidRight/ZheKouLiBao/ZheKouLiBaoBtn", Win_DiscountStore}};
  const auto expectOpens = [&](const char* button, WinEnum window) {
    Press(button);
    EXPECT_TRUE(IsWindowOpen(window)) << button;
    CloseWindow(window);
  };
  for (const auto& [button, window] : shortcuts) {
    expectOpens(button, window);
  }
  // The menu is opened again before each of its entries.
  Press("UpLeft/MenuBtn");
  expectOpens("UpLeft/MenuBtn/Menu/Skin", Win_Skin);
  Press("UpLeft/MenuBtn");
  expectOpens("UpLeft/MenuBtn/Menu/Help", Win_Help);
  Press("UpLeft/MenuBtn");
  Press("UpLeft/MenuBtn/Menu/Exit");
  expectOpens("ExitInfo/ChaoZhiShouChong/ChaoZhiShouChongBtn", Win_FirstCharge);
  expectOpens("ExitInfo/YueZhouKa/YueZhouKaBtn", Win_FuLi);
  // A touch on a control must not fire, so all these presses leave no bullet.
  EXPECT_TRUE(Guns().BulletObjects.empty());
}

TEST_F(HudTest, TheCountersShortenAndTheLogKeepsTheLatestWinnings) {
  EXPECT_EQ(Label("Down/Gold/Num"), "8800.00万");
  // Shortening starts at 10,000, which reads 1.00万, while 9,999 is written out. From a hundred
  // million on the unit is 亿, so 123,456,789 becomes 1.23亿.
  const std::pair<int64_t, const char*> totals[] = {
      {9'999, "9999"}, {10'000, "1.00万"}, {123'456'789, "1.23亿"}};
  for (const auto& [total, text] : totals) {
    Push(Actor_UpdateUserGold{.AllGold = total});
    EXPECT_EQ(Label("Down/Gold/Num"), text);
  }

  // One hit can give two lines, the skin's 300 above the ordinary 150. The two pushes after it,
  // one with a MonsterId and one with an error, must add none, or these lines would have moved
  // down.
  Push(Actor_AttackMonster{.Gold = 150, .SkinGold = 300, .SkinId = 1002});
  Push(Actor_AttackMonster{.MonsterId = 2002, .Gold = 7});
  Push(Actor_AttackMonster{.Error = 300'200, .Gold = 7});
  EXPECT_EQ(Label("GameInfo/1/Sum"), "触发<color=#ffffff>【凤舞九天】</color>金币+300");
  EXPECT_EQ(Label("GameInfo/2/Sum"), LogLine(150));

  // The newest line is on top: 50 is first, the 0 leaves the second line empty and 100 has moved
  // to the third.
  for (const std::string amount : {"100", "0", "50"}) {
    SendToWindow(WinEnum::Win_Game, WinMsg::ShowScore, amount);
  }
  EXPECT_EQ(Label("GameInfo/1/Sum"), LogLine(50));
  EXPECT_EQ(Label("GameInfo/2/Sum"), "");
  EXPECT_EQ(Label("GameInfo/3/Sum"), LogLine(100));
}

TEST_F(HudTest, TheLogAndTheClaimMarkOutlastABattleButNotTheAccount) {
  SendToWindow(WinEnum::Win_Game, WinMsg::ShowScore, std::string("100"));
  Push(Actor_NewUserActivityRewardNotify{.HasRedPacket = true});
  // The handle is kept over both battles, so the later checks look at this same node.
  const Node claimMark = Find(Hud("NewUserActivity/Click"));
  LeaveByMenu();
  Enter();
  EXPECT_EQ(Label("GameInfo/1/Sum"), LogLine(100));
  EXPECT_TRUE(claimMark.IsActiveSelf());

  Press("UpLeft/MenuBtn");
  Press("UpLeft/MenuBtn/Menu/Setting");
  TapAndWait("Window_Setting/BtnOnKeyGet/BtnSetting");
  TapAndWait("Window_Setting/Content/Setting/Button");
  Wait(1);
  // A different account, for which the log and the mark have to be empty.
  LogIn("pilot");
  Enter();
  EXPECT_EQ(Label("GameInfo/1/Sum"), "");
  EXPECT_FALSE(claimMark.IsActiveSelf());
  // One new amount moves older lines down; an empty second line shows that the former account's
  // 100 was dropped and not just hidden.
  SendToWindow(WinEnum::Win_Game, WinMsg::ShowScore, std::string("50"));
  EXPECT_EQ(Label("GameInfo/2/Sum"), "");
}

TEST_F(RegularsHud, TheMultipleIsSteppedOrPickedAmongThoseUnlocked) {
  // One step down and one up return to the 200 that the account starts with.
  Press("Down/ReduceBtn");
  Press("Down/AddBtn");
  EXPECT_EQ(Label("Down/PaoTaiBeiShu"), "200");

  Press("Down/PaoTaiBeiShu");
  Snapshot("Window_Game-multiples");
  EXPECT_EQ(Label("Down/Scroll View/Viewport/Content/2/Text"), "200(当前)");
  // Entry 12 is still locked, so picking it gives a tip. Entry 5 is 2000, the highest unlocked,
  // and a step up from there is refused as well.
  Press("Down/Scroll View/Viewport/Content/12");
  EXPECT_EQ(LastTip(), "继续游戏即可解锁哦~");
  Press("Down/Scroll View/Viewport/Content/5");
  EXPECT_FALSE(Shows("Down/Scroll View"));
  Press("Down/AddBtn");
  EXPECT_EQ(LastTip(), "下个等级炮台尚未解锁，无法切换");
  EXPECT_EQ(Label("Down/PaoTaiBeiShu"), "2000");
  // The server has to agree, as the label alone could be ahead of it.
  EXPECT_EQ(Me().State<Server::Weapons>().equipped, 2000);
}

TEST_F(RegularsHud, FiringEarnsTheNextMultiple) {
  const Node drawer = Find(Hud("MidRight/UnLockBtn"));
  Press("MidRight/UnLockBtn");
  // Lets the drawer slide out before a button on it is pressed.
  Wait(0.3);
  Press("MidRight/UnLockBtn/LevelUpBtn");
  EXPECT_EQ(LastTip(), "进度不足，继续开火即可解锁");
  Press("MidRight/UnLockBtn/ZhiShengButton");
  Wait(3.5);
  Snapshot("Window_PaoBeiLevelUp");
  EXPECT_EQ(TextOf("Window_PaoBeiLevelUp/BuyButton/Text"), "30元购买");
  TapAndWait("Window_PaoBeiLevelUp/BuyButton");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Pay));
  CloseWindow(WinEnum::Win_Pay);
  TapAndWait("Window_PaoBeiLevelUp/BtnClose");
  // Position 0 is the drawer's closed place, to which it returns when the window closes and again
  // after the unlocking below.
  EXPECT_EQ(drawer.LocalPosition().x, 0);

  // A damage of 5 is far below one percent of what the next multiple needs, so the bar reads 0%.
  Push(Actor_PaoTaiUnLockPercent{.NextLevel = 4000, .CurrentDamage = 5});
  EXPECT_EQ(Label("MidRight/UnLockBtn/Slider/Value"), "当前进度0%");
  Server().Raise(Me(), Server::Shot{.cost = 160'000});
  Wait(0.5);
  EXPECT_EQ(Label("MidRight/UnLockBtn/Slider/Value"), "当前进度100%");
  // The first shot brings the bar to 100%, and this small one is the last push before the multiple
  // is offered for unlocking.
  Server().Raise(Me(), Server::Shot{.cost = 2'000});
  Wait(0.5);
  EXPECT_EQ(Label("MidRight/UnLockBtn/CurrentLevel"), "可解锁");
  Snapshot("Window_Game-unlock");
  Press("MidRight/UnLockBtn/LevelUpBtn");
  Wait(0.5);
  EXPECT_EQ(LastTip(), "火力4000解锁成功！");
  EXPECT_EQ(Label("Down/PaoTaiBeiShu"), "4000");
  EXPECT_EQ(drawer.LocalPosition().x, 0);
}

TEST_F(RegularsHud, AfterABusyBattleForTwoTheCounterAgreesWithTheServer) {
  LeaveByMenu();
  TapAndWait("Window_LobbyMenu/HongBaoButton");
  Wait(2);
  // Entering through the lobby's button brings a partner, unlike the battle that the fixture
  // enters by itself.
  ASSERT_TRUE(PlayerComponent::Instance()->PlayerObj2);
  Press("MidRight/AutoAttackBtn");
  Wait(8);
  Press("MidRight/QiSheBtn");
  Wait(5.25);
  Snapshot("Battle");

  // The bullets still in flight would go on hitting.
  Press("MidRight/AutoAttackBtn");
  Guns().ClearAllBullet();
  Wait(0.5);
  EXPECT_THAT(Label("GameInfo/1/Sum"), HasSubstr("金币+"));
  // The client takes stakes off on its own, so the counts agree only when every hit has been
  // answered.
  EXPECT_EQ(ShownGold(), Gold());
}

TEST_F(RegularsHud, EachSkillTakesACardAndCoolsDown) {
  for (const std::string button : {"MidRight/BingDongBtn", "MidRight/SuoDingBtn",
                                   "MidRight/QiSheBtn", "MidRight/KuangBaoBtn"}) {
    Press(button);
    // Three cards less the one just used.
    EXPECT_EQ(Label(button + "/Num"), "2") << button;
    EXPECT_TRUE(Shows(button + "/CoolDownTime")) << button;
  }
  // The automatic fire is on although its own button was never pressed.
  EXPECT_TRUE(Trigger().IsQiShe && Trigger().IsKuangBao && Trigger().IsAutoFire);
  // The first message belongs to the first button pressed: skill 102, state 0 for a start, lasting
  // 8 seconds.
  const Actor_AyncSkill freeze = Server().Received<Actor_AyncSkill>().at(0);
  EXPECT_EQ(std::tuple(freeze.SkillId, freeze.SkillState, freeze.Dealy), std::tuple(102, 0, 8));
  Wait(2);
  EXPECT_TRUE(Shows("Skill/BingDong/BingDongImage"));
  Snapshot("Window_Game-skills");
  Press("MidRight/BingDongBtn");
  EXPECT_EQ(LastTip(), "技能冷却中");

  // With the 2 seconds waited above this makes 8, the length of the freeze.
  Wait(6);
  EXPECT_FALSE(Shows("Skill/BingDong/BingDongImage"));
  ASSERT_TRUE(
      WaitUntil([&] { return Label("MidRight/KuangBaoBtn/CoolDownTime/Time") == "0"; }, 13));
  // The count reaches 0 a little before the cover goes; it stays for up to another second.
  EXPECT_TRUE(Shows("MidRight/KuangBaoBtn/CoolDownTime"));
  Wait(1.1);
  EXPECT_FALSE(Shows("MidRight/KuangBaoBtn/CoolDownTime"));

  // Another user's freeze shows its animation but must not put the player's own button on
  // cooldown.
  Push(Actor_AyncSkill{.UserId = 7, .SkillId = 102, .Dealy = 3});
  EXPECT_TRUE(Shows("Skill/BingDong/BingDongAnimation"));
  EXPECT_FALSE(Shows("MidRight/BingDongBtn/CoolDownTime"));

  Me().SetCount(Server::kSalvoCard, 0);
  Wait(0.1);
  // The presses above have already sent Actor_UseItem, so the list is cleared before checking that
  // a press without cards sends none.
  Server().ForgetReceived();
  Press("MidRight/QiSheBtn");
  EXPECT_EQ(LastTip(), "道具不足，请兑换后使用");
  EXPECT_TRUE(Server().Received<Actor_UseItem>().empty());
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_BuyItem));
}

TEST_F(RegularsHud, RunningOutOfGoldStepsDownThenStopsTheFireAndBringsRelief) {
  Press("Down/AddBtn");
  // 150 pays for 100 but not for 200, so the multiple comes down to 100 and the fire goes on.
  SetGold(150);
  Press("MidRight/AutoAttackBtn");
  Wait(0.5);
  EXPECT_EQ(LastTip(), "金币不足");
  EXPECT_EQ(Label("Down/PaoTaiBeiShu"), "100");
  EXPECT_TRUE(Shows("MidRight/AutoAttackBtn/Open"));

  // 50 does not pay even for the lowest multiple, so now the fire stops. The relief that follows
  // lifts the gold to just over 10,000.
  SetGold(50);
  Wait(0.5);
  EXPECT_FALSE(Shows("MidRight/AutoAttackBtn/Open"));
  Wait(6);
  EXPECT_EQ(Label("Down/Gold/Num"), "1.01万");
}

TEST_F(RegularsHud, ACompanionClearsTheFieldAndPays) {
  // The account is VIP 2, one short of what this companion asks.
  Press("MidLeft/Btn3");
  EXPECT_EQ(LastTip(), "该伙伴需要VIP3才能支援哦！");
  Spawn("prey", "GoldBaoZhu");
  const int64_t before = Gold();
  Press("MidLeft/Btn2");
  EXPECT_THAT(DialogText(), HasSubstr("10000金币"));
  Confirm();
  Wait(0.5);
  Snapshot("Window_Game-companion");
  // Half a second after the confirmation the blow has not landed yet, so the prey is still there.
  EXPECT_TRUE(Target("prey"));
  Wait(2);
  EXPECT_FALSE(Target("prey"));
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Get));
  // What the companion brings in roughly makes up for its price of 10,000, to within 2,000.
  EXPECT_NEAR(Gold(), before, 2'000);
}

TEST_F(HudTest, TheSideWidgetsFollowTheirPushes) {
  // The bar is full at 200 shots, so 150 leave 50 to go.
  Push(Actor_GetRedPocketProgressEx{.TotalFireCount = 150});
  EXPECT_EQ(Label("MidLeft/RedPocketProgressBar/Text/Image/Text"), "还差50炮");
  Push(Actor_GetRedPocketProgressEx{.TotalFireCount = 200});
  EXPECT_TRUE(Shows("MidLeft/RedPocketProgressBar/State"));

  // At level 2 the goal is the Exp of the entry for level 3: 1,234 of 5,000 is 24.68%, which is
  // cut and not rounded to 24.6%.
  Actor_GetNewUserActivity activity{.NewUserActivitys = {{.Level = 3, .Exp = 5'000}},
                                    .Level = 2,
                                    .Exp = 1'234,
                                    .ExpiredTime = Server().DateText(60)};
  Server().Replace<Actor_GetNewUserActivity>(activity);
  Push(Actor_NewUserActivityRewardNotify{.HasRedPacket = true});
  Wait(0.1);
  EXPECT_EQ(Label("NewUserActivity/Percent"), "24.6%");
  EXPECT_TRUE(Shows("NewUserActivity/Click"));
  Press("NewUserActivity/Click");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_NewUserActivity));
  // Opening the window by the mark also clears it.
  EXPECT_FALSE(Shows("NewUserActivity/Click"));
  CloseWindow(WinEnum::Win_NewUserActivity);

  Push(Actor_GlobalMessage{.Info = "翻翻乐大奖"});
  Push(Actor_GlobalMessage{.Info = "恭喜机长击落了深渊恐惧"});
  Wait(3);
  EXPECT_EQ(Label("UpLeft/MenuBtn/GlobalMessage/Bg/Text"), "恭喜机长击落了深渊恐惧");
  Snapshot("Window_Game-widgets");

  // The end of a boss round brings the side widgets back, but an activity that ran out a minute
  // ago has to stay hidden.
  activity.ExpiredTime = Server().DateText(-60);
  Push(activity);
  Publish(Msg::ChangeBossRound, false);
  EXPECT_FALSE(Shows("NewUserActivity"));
}

}  // namespace
}  // namespace ZoHotfix

/*
 * Drives the game's lobby windows the way a player would: log in against a test server, tap nodes
 * by path, then compare texts, visibility, snapshots and the messages the server received. State
 * is steered from two sides, by pushing server messages to the client and by overwriting the lists
 * held in component singletons. Expectations build on each other within a test, since a balance, a
 * row count or a list of received messages carries over from one step to the next. Waits stand
 * between an action and a check wherever a reply, an animation or a countdown has to run first.
 */
#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "account/model/user_component.h"
#include "battle/model/map_helper.h"
#include "core/text/format.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/list_view.h"
#include "game_support/game_test.h"
#include "net/hotfix/gate.h"
#include "proto/messages.h"
#include "ui/screens/navigation.h"
#include "ui/services/sound_component.h"
#include "ui/window/open.h"

namespace Testing {
namespace {

using namespace ZoHotfix;
using testing::HasSubstr;

class Panels : public GameTest {
 protected:
  // Builds the path of a list row, counted from 0: Row("Window_Email", 0, "BtnHasSee") gives
  // "Window_Email/ScrollView/Viewport/Content/0/BtnHasSee". The window part may itself be a deeper
  // path, as with the boss list inside the rank window.
  static std::string Row(std::string_view window, int index, std::string_view child = "") {
    // The second slash is added only when a child is named, so the path of a bare row does not end
    // in a slash.
    return Format("{0}/ScrollView/Viewport/Content/{1}{2}{3}", window, index,
                  child.empty() ? "" : "/", child);
  }
  // Asks the list itself for its count, so the window has to exist and hold a ScrollView when this
  // is called.
  int RowCount(std::string_view window) {
    return Find(window).Find<ListView>("ScrollView")->Count();
  }
  // Delivers a message to the logged-in player without a request from the client, then gives the
  // client a moment to handle it, so that a check may follow directly.
  void Push(const auto& message) {
    Me().Push(message);
    Wait(0.1);
  }
  void DismissRewards() {
    // ASSERT_TRUE leaves this helper, not the calling test: without a reward window the tap is
    // skipped, the test is marked as failed and its remaining steps still run.
    ASSERT_TRUE(IsShown("Window_Get"));
    TapAndWait("Window_Get/Mask");
  }
};

TEST_F(Panels, TheVipWindowShowsTheWayToTheNextLevelAndPages) {
  LogIn("ann");
  TapAndWait("Window_Lobby/PlayerState/Vip/vip");
  Snapshot("Window_Vip");
  // The amount is what is missing to the next level: 100 - 36 = 64.
  EXPECT_EQ(TextOf("Window_Vip/Tips"), "再充值<color=#F5E665>64</color>可升级");
  EXPECT_EQ(TextOf("Window_Vip/VipExpBar/Tips"), "36/100");
  Tap("Window_Vip/LeftBtn");
  EXPECT_EQ(TextOf("Window_Vip/Level"), "<color=#FFE185>VIP1</color>等级特权");
  EXPECT_FALSE(IsShown("Window_Vip/LeftBtn"));
  Tap("Window_Vip/RightBtn");
  EXPECT_THAT(TextOf("Window_Vip/Level"), HasSubstr("VIP2"));
  Tap("Window_Vip/BtnClose");

  ChargeComponent::Instance()->VipDataList = {{0, 0, ""}, {1, 6, "a;b[new];;c;"}};
  TapAndWait("Window_Lobby/PlayerState/Vip/vip");
  EXPECT_EQ(TextOf("Window_Vip/Tips"), "您已达到最大VIP等级");
  EXPECT_FALSE(IsShown("Window_Vip/RightBtn"));
  EXPECT_EQ(TextOf("Window_Vip/VipDes/2/Text"), "b");
  EXPECT_TRUE(IsShown("Window_Vip/VipDes/2/New"));
  EXPECT_EQ(TextOf("Window_Vip/VipDes/3/Text"), "c");
  EXPECT_FALSE(IsShown("Window_Vip/VipDes/4"));
  Tap("Window_Vip/BtnClose");

  // Even with no level data the window has to open, and its button still has to lead to the shop.
  ChargeComponent::Instance()->VipDataList.clear();
  TapAndWait("Window_Lobby/PlayerState/Vip/vip");
  TapAndWait("Window_Vip/UnLockBtn");
  Tap("Window_Shop/Head/btnClose");
}

TEST_F(Panels, AReliefGrantIsAnnounced) {
  LogIn();
  Push(Actor_ReliefRewardInfo{.Gold = 20'000, .TodayGetCount = 1, .TodayMaxCount = 3});
  Snapshot("Window_ReliefGold");
  EXPECT_EQ(TextOf("Window_ReliefGold/Gold"), "金币 X 20000");
  EXPECT_THAT(TextOf("Window_ReliefGold/Tips"), testing::ContainsRegex(" 1 .* 3 "));
  Tap("Window_ReliefGold/BtnClose");
  EXPECT_FALSE(IsShown("Window_ReliefGold"));
}

TEST_F(Panels, MailIsCollectedOneByOneOrAllAtOnceAndThenDeleted) {
  LogIn();
  // Taken before any mail is collected, as the later sums are relative to it: 20000 from the first
  // mail, then 50000 more from collecting the rest, 70000 in all.
  const int64_t gold = Me().Count(Server::kGold);
  TapAndWait("Window_Lobby/Activity/YouJian/YouJianBtn");
  EXPECT_EQ(LastTip(), "你有2封未读邮件");
  Tap(Row("Window_Email", 0));
  // Building the rows again leaves the open mail's button alone.
  Send(Actor_GetUserMail{});
  Wait(2.5);
  Snapshot("Window_Email-details");
  TapAndWait("Window_Email/MailDetails/BtnClose");
  DismissRewards();
  EXPECT_EQ(Me().Count(Server::kGold), gold + 20'000);
  EXPECT_TRUE(IsShown(Row("Window_Email", 0, "BtnHasSee")));
  EXPECT_FALSE(IsShown(Row("Window_Email", 1, "BtnHasSee")));
  Snapshot("Window_Email");

  // Closing this mail sends no claim, so the server has still received just the one from the first
  // mail.
  Tap(Row("Window_Email", 2));
  EXPECT_THAT(TextOf("Window_Email/MailDetails/Description"), testing::StartsWith("【<玩家>"));
  TapAndWait("Window_Email/MailDetails/BtnClose");
  EXPECT_EQ(Server().Received<Actor_GetUserMailReward>().size(), 1);

  TapAndWait("Window_Email/BtnOnKeyGet");
  DismissRewards();
  EXPECT_EQ(Me().Count(Server::kGold), gold + 70'000);
  // A second collection finds nothing left and answers with a tip instead of a reward window,
  // which is why no dismissal follows.
  TapAndWait("Window_Email/BtnOnKeyGet");
  EXPECT_EQ(LastTip(), "没有可领取的奖励");
  TapAndWait("Window_Email/BtnOnKeyRemove");
  EXPECT_EQ(RowCount("Window_Email"), 0);
}

// The first player leaves with a mail still open. The window of the next login must start without
// those details.
TEST_F(Panels, AMailLeftOpenIsNotShownToTheNextPlayer) {
  LogIn();
  TapAndWait("Window_Lobby/Activity/YouJian/YouJianBtn");
  Tap(Row("Window_Email", 0));
  NavigateTo(ScreenViewEnum::Login);
  Wait(1.5);
  LogIn("ann");
  TapAndWait("Window_Lobby/Activity/YouJian/YouJianBtn");
  EXPECT_TRUE(IsShown("Window_Email"));
  EXPECT_FALSE(IsShown("Window_Email/MailDetails"));
}

TEST_F(Panels, TheRanksShowBothBoardsAndTheOwnPlace) {
  LogIn();
  TapAndWait("Window_Lobby/Activity/Ranking/Ranking");
  Snapshot("Window_Rank");
  EXPECT_EQ(TextOf("Window_Rank/Currenty/Text"), "8800.00万");
  TapAndWait("Window_Rank/BtnOnKeyGet/RedDiamondRank");
  EXPECT_EQ(TextOf("Window_Rank/Currenty/Text"), "2600000");

  // The place comes from Index and not from the row, so row 0 shows 4. The amount is given in
  // units of 10000 and rounded to two decimals: 12345678 becomes 1234.57. As this list does not
  // place the player, the NoSeat mark appears.
  Push(
      Actor_GetRank{.RedDiamond = {{.CurrencyType = 2, .Index = 4, .CurrencyAmount = 12'345'678}}});
  EXPECT_EQ(TextOf(Row("Window_Rank", 0, "Seat/Text")), "4");
  EXPECT_EQ(TextOf(Row("Window_Rank", 0, "Text")), "1234.57万");
  EXPECT_TRUE(IsShown("Window_Rank/Currenty/NoSeat"));

  Server().Withhold<Actor_GetRank>();
  Tap("Window_Rank/BtnOnKeyGet/WorldBossBtn");
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/Kill/Name"), "暂无数据");
  Tap("Window_Rank/BtnClose");
  TapAndWait("Window_Lobby/Activity/Ranking/Ranking");
  EXPECT_FALSE(IsShown("Window_Rank/RankBoss"));
  // The push above held one RedDiamond entry and no gold one, so zero rows show that the reopened
  // window is back on the gold board and not on the one left last.
  EXPECT_EQ(RowCount("Window_Rank"), 0) << "the gold board";
}

TEST_F(Panels, TheWorldBossesHaveOneCountdownWhichAsksAgainWhenItIsOver) {
  LogIn();
  TapAndWait("Window_Lobby/Activity/Ranking/Ranking");
  TapAndWait("Window_Rank/BtnOnKeyGet/WorldBossBtn");
  Snapshot("Window_Rank-boss");
  // None has come yet: each is whole until its period ends.
  EXPECT_TRUE(IsShown("Window_Rank/RankBoss/List/1000/Live"));
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/List/1000/Hp/Value"), "100.00%");
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/Kill/Name"), "暂无数据");
  Tap("Window_Rank/BtnOnKeyGet/WorldBossBtn");
  Tap("Window_Rank/RankBoss/List/Next");
  Tap("Window_Rank/RankBoss/List/Next");
  EXPECT_FALSE(IsShown("Window_Rank/RankBoss/List/Next"));
  Tap("Window_Rank/RankBoss/List/Pre");
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/List/1001/Description"), "每4小时出现一次");

  // Drops the requests made while opening the window, so the count after the wait covers just what
  // the countdown sends.
  Server().ForgetReceived();
  // CurrencyType carries the boss id here, and the list shows the entries of the selected boss
  // 1001 with the highest damage first. 10001 is shortened to 1.00万 while exactly 10000 stays in
  // full. An unknown boss id is passed over, negative health shows as 0.00%, and a RunTime that is
  // no time must not break the display.
  Push(Actor_GetRank{
      .Boss = {{.CurrencyType = 1001, .Damage = 10'000},
               {.CurrencyType = 1000},
               {.CurrencyType = 1001, .Damage = 10'001}},
      .BossDataList = {{.BossId = 7}, {.BossId = 1001, .CurrentHp = -5, .RunTime = "gone"}}});
  EXPECT_EQ(TextOf(Row("Window_Rank/RankBoss", 0, "Damage")), "伤害：1.00万");
  EXPECT_EQ(TextOf(Row("Window_Rank/RankBoss", 1, "Damage")), "伤害：10000");
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/List/1001/Hp/Value"), "0.00%");
  EXPECT_EQ(TextOf("Window_Rank/RankBoss/List/1001/Time"), "该BOSS已经逃跑!");
  Wait(10);
  // One request for the whole window, not one for each boss; its answer brings the countdown text
  // back.
  EXPECT_EQ(Server().Received<Actor_GetRank>().size(), 1);
  EXPECT_THAT(TextOf("Window_Rank/RankBoss/List/1001/Time"), HasSubstr("刷新倒计时"));
  Tap("Window_Rank/BtnOnKeyGet/GoldRank");
  EXPECT_FALSE(IsShown("Window_Rank/RankBoss"));
}

TEST_F(Panels, TasksAndBoxesAreCollected) {
  LogIn();
  // The node is kept because the dot is looked at again later, while the task window is open.
  const Node dot = Find("Window_LobbyMenu/TaskButton/TipsNotice");
  EXPECT_TRUE(dot.IsActive());
  TapAndWait("Window_Lobby/Activity/RenWu/RenWuBtn");
  TapAndWait(Row("Window_Task", 0, "BtnGet"));
  DismissRewards();
  Snapshot("Window_Task");
  EXPECT_EQ(TextOf("Window_Task/Up/Day/DayLiveness"), "30");
  EXPECT_EQ(TextOf("Window_Task/Up/Week/WeekLiveness"), "350");
  EXPECT_TRUE(IsShown("Window_Task/Up/Day/Boxs/1/Light"));

  TapAndWait("Window_Task/Up/Day/Boxs/2/LockedBox");
  EXPECT_EQ(LastTip(), "活跃度不足");
  TapAndWait("Window_Task/Up/Day/Boxs/1/LockedBox");
  DismissRewards();
  EXPECT_TRUE(IsShown("Window_Task/Up/Day/Boxs/1/OpenedBox"));
  // The dot goes out although the weekly reward collected next is still waiting, so it does not
  // stand for that one.
  EXPECT_FALSE(dot.IsActive());
  TapAndWait("Window_Task/Up/Week/Reward/1/BtnBaoxiang");
  DismissRewards();
  EXPECT_TRUE(IsShown("Window_Task/Up/Week/Reward/1/IsGet"));

  // The boss kill is raised on the server and completes a further task, which lifts the day's
  // value from 30 to 60 when collected.
  Server().Raise(Me(), Server::Killed{.isBoss = true});
  TapAndWait("Window_Task/BtnOnKeyGet");
  DismissRewards();
  EXPECT_EQ(TextOf("Window_Task/Up/Day/DayLiveness"), "60");

  // An empty task list and a box index with no matching box must both be taken without harm.
  Push(Actor_GetUserTask{});
  Push(Actor_GetLivenessReward{.Index = 9});
  EXPECT_EQ(RowCount("Window_Task"), 0);
  // Each number is shortened by itself: 3000 stays in full, 15000 becomes 1.5万.
  Push(Actor_GetUserTask{.UserTasks = {{.TaskId = 2, .CurrentValue = 3000, .FocusValue = 15'000}}});
  EXPECT_EQ(TextOf(Row("Window_Task", 0, "Count")), "3000 / 1.5万");
}

// Each jump leaves the task window, so it is opened anew for the next row. The map comes last
// because it leaves the lobby screen, where the task button is.
TEST_F(Panels, AnUnfinishedTaskLeadsToWhereItIsDone) {
  LogIn();
  TapAndWait("Window_Lobby/Activity/RenWu/RenWuBtn");
  TapAndWait(Row("Window_Task", 2, "BtnGotoFinish"));
  Tap("Window_Shop/Head/btnClose");
  TapAndWait("Window_Lobby/Activity/RenWu/RenWuBtn");
  TapAndWait(Row("Window_Task", 3, "BtnGotoFinish"));
  EXPECT_TRUE(IsShown("Window_FuLi/Infos/Online"));
  TapAndWait("Window_FuLi/BtnClose");
  TapAndWait("Window_Lobby/Activity/RenWu/RenWuBtn");
  TapAndWait(Row("Window_Task", 1, "BtnGotoFinish"));
  EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Map));
  EXPECT_EQ(Server().Received<Actor_StartMapRefresh>().at(0).MaxCount, 1);
}

TEST_F(Panels, TheSettingsShowTheProfileAndKeepTheirSwitches) {
  LogIn();
  TapAndWait("Window_Lobby/Activity/SetButton");
  Snapshot("Window_Setting");
  EXPECT_EQ(TextOf("Window_Setting/Content/Account/Gold/Text"), "8800.0万");
  Tap("Window_Setting/ShouJi");
  EXPECT_EQ(LastTip(), "暂未开放，敬请期待");
  // What is bought in the shop that it opens shows beneath at once.
  const int64_t pearls = Me().Count(Server::kPearl);
  TapAndWait("Window_Setting/Vip");
  TapAndWait("Window_Shop/ScrollView/Viewport/Content/0/Item1");
  Confirm();
  CloseWindow(WinEnum::Win_Get);
  Tap("Window_Shop/Head/btnClose");
  EXPECT_EQ(TextOf("Window_Setting/Content/Account/Pearl/Text"), ToText(pearls - 60));
  EXPECT_EQ(TextOf("Window_Setting/Content/Account/Gold/Text"), WanOrYi(Me().Count(Server::kGold)));
  Tap("Window_Setting/BtnOnKeyGet/BtnSetting");
  Tap("Window_Setting/Content/Setting/BtnMusic/BtnOn");
  Tap("Window_Setting/Content/Setting/BtnShake/BtnOn");
  EXPECT_TRUE(SoundComponent::Instance()->IsMuted(SoundType::Music));
  // The switch named BtnShake is the one that drives IsShowBoss.
  EXPECT_FALSE(UserComponent::Instance()->IsShowBoss);
  TapAndWait("Window_Setting/KeFu");
  EXPECT_THAT(DialogText(), HasSubstr("QQ："));

  // Starting the game again shows that the switches were stored: sound was never touched and is
  // still on, the other two are still off.
  Restart();
  LogIn();
  TapAndWait("Window_Lobby/Activity/SetButton");
  TapAndWait("Window_Setting/BtnOnKeyGet/BtnSetting");
  Snapshot("Window_Setting-switches");
  EXPECT_TRUE(IsShown("Window_Setting/Content/Setting/BtnAudio/BtnOn"));
  EXPECT_TRUE(IsShown("Window_Setting/Content/Setting/BtnShake/BtnOff"));
  Tap("Window_Setting/Content/Setting/BtnMusic/BtnOff");
  EXPECT_FALSE(SoundComponent::Instance()->IsMuted(SoundType::Music));
  Tap("Window_Setting/ShiMing");
  EXPECT_EQ(LastTip(), "您已完成实名认证！");
}

TEST_F(Panels, ChangingTheAccountHangsUpAndShowsTheNextPlayer) {
  LogIn();
  TapAndWait("Window_Lobby/Activity/SetButton");
  Tap("Window_Setting/BtnOnKeyGet/BtnSetting");
  Tap("Window_Setting/Content/Setting/Button");
  Wait(1.5);
  // Going to the background and back would be the moment to reconnect. After a deliberate change
  // of account the player must stay offline, with no dialog about a lost connection.
  ReportPause(true);
  ReportPause(false);
  EXPECT_FALSE(Me().IsOnline());
  EXPECT_EQ(DialogText(), "");

  LogIn("unverified");
  // This account is asked for verification at login. Closing that window first makes the last
  // check prove that the settings button opens it.
  CloseWindow(WinEnum::Win_RealName);
  // The setting is stored under the user's id, so it can be written only after login. A value that
  // cannot be understood counts as switched off.
  Preferences::SetText(Format("ShowBossSet_{0}", Me().profile.UserId), "?");
  TapAndWait("Window_Lobby/Activity/SetButton");
  EXPECT_EQ(TextOf("Window_Setting/Content/Account/UserName/Text"), Me().profile.NickName);
  Tap("Window_Setting/BtnOnKeyGet/BtnSetting");
  EXPECT_TRUE(IsShown("Window_Setting/Content/Setting/BtnShake/BtnOff"));
  EXPECT_EQ(TextOf("Window_Setting/ShiMing/Text"), "实名认证");
  Tap("Window_Setting/ShiMing");
  EXPECT_TRUE(IsShown("Window_RealName"));
}

TEST_F(Panels, ASkinIsInUseOnlyUntilItExpires) {
  // The path follows "Skin" directly: "1002/Time" is a part of the card of skin 1002, while
  // "/HasEquip" belongs to the card without a number, the default look with id 0.
  const auto card = [](std::string_view path) {
    return Format("Window_Skin/ScrollView/Viewport/Content/Skin{0}", path);
  };
  LogIn();
  // Has to come before the battle and the skin window, so that the client is told of no owned
  // skins and falls back to the default card.
  Server().Replace<Actor_GetUserSkin>(Actor_GetUserSkin{});
  MapHelper::EnterBattle(1);
  Wait(2);
  TapAndWait("UpLeft/MenuBtn");
  TapAndWait("UpLeft/MenuBtn/Menu/Skin");
  EXPECT_TRUE(IsShown(card("/HasEquip")));
  EXPECT_TRUE(IsShown(card("1002/BtnToGet")));

  // Both skins are flagged as in use, but the first ran out in 2001, so the mark goes to 1002.
  Push(Actor_GetUserSkin{
      .UserSkinDatas = {{1001, true, "2001-01-01 00:00:00"}, {1002, true, "2999-01-01 00:00:00"}}});
  Snapshot("Window_Skin");
  EXPECT_TRUE(IsShown(card("1002/HasEquip")));
  EXPECT_EQ(TextOf(card("1002/Time")), "有效期：2999-01-01 00:00:00");
  TapAndWait(card("1001/BtnEquip"));
  TapAndWait(card("/BtnEquip"));
  using testing::Field;
  // ElementsAre checks order and number as well: one request for 1001, then one for 0, which
  // returns to the default look.
  EXPECT_THAT(Server().Received<Actor_PlayerSkinEquip>(),
              testing::ElementsAre(Field(&Actor_PlayerSkinEquip::SkinId, 1001),
                                   Field(&Actor_PlayerSkinEquip::SkinId, 0)));
}

TEST_F(Panels, TheCatalogueListsTheCollectables) {
  LogIn();
  TapAndWait("Window_Lobby/TopHead/DescriptionButton");
  Snapshot("Window_Help");
  Tap("Window_Help/Head/btnClose");

  // Three items go in but the first row shows two, starting with 2030: an item that does not
  // belong on this page is left out, and the unused third cell is hidden.
  BagComponent::Instance()->AllItemInfo = {Server::Item(101), Server::Item(2030),
                                           Server::Item(8001)};
  TapAndWait("Window_Lobby/TopHead/DescriptionButton");
  Snapshot("Window_Help-monster");
  EXPECT_EQ(TextOf(Row("Window_Help", 0, "Item1/Name")), Server::Item(2030).Name);
  EXPECT_TRUE(IsShown(Row("Window_Help", 0, "Item2/Anim")));
  EXPECT_FALSE(IsShown(Row("Window_Help", 0, "Item3")));
  Tap("Window_Help/Head/btnClose");

  // With no items known the window still opens, with an empty list.
  BagComponent::Instance()->AllItemInfo.clear();
  TapAndWait("Window_Lobby/TopHead/DescriptionButton");
  EXPECT_EQ(RowCount("Window_Help"), 0);
}

}  // namespace
}  // namespace Testing

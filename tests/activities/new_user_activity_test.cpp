#include <gmock/gmock.h>

#include "account/model/user_component.h"
#include "core/bus/bus.h"
#include "core/text/format.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/slider.h"
#include "game_support/game_test.h"
#include "net/hotfix/gate.h"
#include "proto/game/activities.h"
#include "proto/game/rooms.h"
#include "standin/features/new_user_activity.h"
#include "ui/screens/navigation.h"
#include "ui/window/open.h"

namespace Testing {
namespace {

using namespace ZoHotfix;

const std::string kWindow = "Window_NewUserActivity/";
const std::string kHallButton = "Window_Lobby/Activity/QianYuanHongBao/QianYuanHongBaoBtn";

class NewUserActivity : public GameTest {
 protected:
  // The index is the place in the list as displayed, from 0. The window sorts its entries, so
  // Row(0, ...) need not be the first entry the server sent.
  static std::string Row(int index, std::string_view child) {
    return Format("{0}ScrollView/Viewport/Content/{1}/{2}", kWindow, index, child);
  }
  int RowCount() { return Find(kWindow + "ScrollView").Get<ListView>()->Count(); }
  std::string Text(std::string_view path) const { return TextOf(kWindow + std::string(path)); }
  // A reference into the server's own state: writing to it changes what the window is told at its
  // next request, not what it shows now.
  Server::NewUserActivity& Activity() { return Me().State<Server::NewUserActivity>(); }

  // A failed ASSERT here leaves this helper but not the calling test, which then goes on.
  void OpenFromHall() {
    TapAndWait(kHallButton);
    ASSERT_TRUE(IsWindowOpen(WinEnum::Win_NewUserActivity));
  }
  void Push(const auto& message) {
    Me().Push(message);
    Wait(0.1);
  }
  // The stand-in answers with these entries alone, as the real server would with another table.
  void Answer(std::vector<NewUserActivityData> entries, int32_t level = 1) {
    // The answer stays in place for later requests too. Its end is fixed at the moment of this
    // call, one hour ahead.
    Server().Replace<Actor_GetNewUserActivity>(
        Actor_GetNewUserActivity{.NewUserActivitys = std::move(entries),
                                 .Level = level,
                                 .ExpiredTime = Server().DateText(3600)});
  }
};

TEST_F(NewUserActivity, ATaskIsClaimedIntoTheBalanceAndMovesToTheEnd) {
  LogIn("ada");
  OpenFromHall();
  // After more than a second, the seven days have dropped to 6 days, 23 hours and 59 minutes; the
  // seconds are left out of the comparison below.
  Wait(1.1);
  Snapshot("Window_NewUserActivity");
  EXPECT_EQ(RowCount(), 15);
  EXPECT_EQ(Text("Level/Lv"), "1");
  EXPECT_EQ(Text("ExpBar/Tips"), "0%");
  EXPECT_EQ(Text("RedPacket/Text"), "0元");
  EXPECT_THAT(Text("ExpiredTime"), testing::StartsWith("活动倒计时：6天23时59分"));

  // What can be claimed at once comes first: the first level, then the first day's login.
  EXPECT_EQ(TextOf(Row(0, "Title")), "30元红包");
  EXPECT_EQ(TextOf(Row(0, "Description")), "等级达到Lv1 \n( 1 / 1 )");
  EXPECT_FALSE(IsShown(Row(0, "LoginBg")));
  EXPECT_EQ(TextOf(Row(1, "Description")), "累积登陆1天 \n( 1 / 1 )");
  EXPECT_TRUE(IsShown(Row(1, "LoginBg")));
  EXPECT_EQ(TextOf(Row(2, "Description")), "累积登陆3天 \n( 1 / 3 )");
  EXPECT_TRUE(IsShown(Row(2, "BtnGotoFinish")));
  EXPECT_FALSE(IsShown(Row(2, "BtnGet")));

  TapAndWait(Row(0, "BtnGet"));
  EXPECT_EQ(LastTip(), "恭喜获得30元红包");
  EXPECT_EQ(Activity().balance, 30);
  EXPECT_EQ(Text("RedPacket/Text"), "30元");
  // A claimed entry moves to the end instead of vanishing, so the count stays at 15 while another
  // entry takes the first row.
  EXPECT_EQ(RowCount(), 15);
  EXPECT_EQ(TextOf(Row(0, "Title")), "10元红包");

  // The same claim again, before the list has come back, is the server's to refuse.
  Server().Withhold<Actor_GetNewUserActivity>();
  TapAndWait(Row(0, "BtnGet"));
  TapAndWait(Row(0, "BtnGet"));
  EXPECT_EQ(LastTip(), "这个红包已经领取过了");
  EXPECT_EQ(Activity().balance, 40);
  Server().Restore<Actor_GetNewUserActivity>();

  // Experience from battle moves the bar until the server's next list.
  Publish(Msg::C2C_UpdateNewUserActivityExp, int64_t{2'469});
  EXPECT_EQ(Text("ExpBar/Tips"), "12.3%");
  EXPECT_FLOAT_EQ(Find(kWindow + "ExpBar").Get<Engine::Slider>()->GetValue(), 0.12345f);
}

TEST_F(NewUserActivity, TheListPutsWhatCanBeClaimedFirstAndWhatWasClaimedLast) {
  LogIn("ada");
  // Of these six, two are dropped: 50 has no condition, and 8 has no red packet. The other four
  // appear as 7, which is fulfilled, then 2 and 9, which are not, and last 1, already claimed.
  Answer({
      {.Level = 2, .Exp = 20'000, .RedPacket = 60, .CurrentValue = 1, .NewUserActivityConfigId = 2},
      {.RedPacket = 5, .NewUserActivityConfigId = 50},  // asks for nothing
      {.RedPacket = 30, .CurrentValue = 9, .KillBossCount = 5, .NewUserActivityConfigId = 7},
      {.Level = 1, .RedPacket = 30, .IsGet = true, .CurrentValue = 1, .NewUserActivityConfigId = 1},
      {.LoginDay = 7, .RedPacket = 0, .CurrentValue = 9, .NewUserActivityConfigId = 8},
      {.RedPacket = 20,
       .CurrentValue = 4,
       .DayGainRedDiamond = 20'000,
       .NewUserActivityConfigId = 9},
  });
  OpenFromHall();
  Snapshot("Window_NewUserActivity-claimed");
  ASSERT_EQ(RowCount(), 4);
  // The progress shown is capped at the goal: 9 of 5 reads as 5 / 5.
  EXPECT_EQ(TextOf(Row(0, "Description")), "任意炮倍击杀5次BOSS \n( 5 / 5 )");
  EXPECT_TRUE(IsShown(Row(0, "BtnGet")));
  EXPECT_EQ(TextOf(Row(1, "Description")), "等级达到Lv2 \n( 1 / 2 )");
  EXPECT_EQ(TextOf(Row(2, "Description")), "当日获取2万红钻 \n( 4 / 20000 )");
  EXPECT_EQ(TextOf(Row(3, "Title")), "30元红包");
  EXPECT_TRUE(IsShown(Row(3, "HasGet")));
  EXPECT_FALSE(IsShown(Row(3, "BtnGet")) || IsShown(Row(3, "BtnGotoFinish")));
  EXPECT_FALSE(IsShown(Row(1, "HasGet")));

  TapAndWait(Row(0, "BtnGet"));
  const auto claims = Server().Received<Actor_GetNewUserActivityReward>();
  ASSERT_FALSE(claims.empty());
  // The request carries the entry's NewUserActivityConfigId. The 7 shows that the tap belongs to
  // the entry sorted into the first row, not to the one sent first.
  EXPECT_EQ(claims.back().NewUserActivityId, 7);
  EXPECT_EQ(LastTip(), "没有这个红包任务");  // the stand-in does not know this table

  // A claimed entry that asks for nothing is still listed, and its row keeps no older text.
  Answer({{.RedPacket = 5, .IsGet = true, .NewUserActivityConfigId = 51}});
  // Answer alone does not touch the open window, so the list is requested again.
  Send(Actor_GetNewUserActivity{});
  Wait(0.1);
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(TextOf(Row(0, "Title")), "5元红包");
  EXPECT_EQ(TextOf(Row(0, "Description")), "");
}

TEST_F(NewUserActivity, TheBarStaysWhenThereIsNoNextLevel) {
  LogIn("ada");
  Answer({{.Level = 2, .Exp = 10'000, .RedPacket = 60, .NewUserActivityConfigId = 2}});
  OpenFromHall();
  // 2,500 of the 10,000 that level 2 asks for make 25%, the figure that has to survive the lists
  // below.
  Publish(Msg::C2C_UpdateNewUserActivityExp, int64_t{2'500});
  EXPECT_EQ(Text("ExpBar/Tips"), "25%");

  // At the highest level, and with a next level that asks for nothing, the bar keeps its place.
  for (const int64_t nextExp : {int64_t{-1}, int64_t{0}}) {
    // The -1 marks the highest level: the player is already at 2, and no entry lies above. With 0
    // the player is at 1, and the entry for level 2 asks for no experience. The 7,000 sent along
    // must not move the bar in either case, while level and balance are still updated.
    const int32_t level = nextExp < 0 ? 2 : 1;
    Push(Actor_GetNewUserActivity{
        .NewUserActivitys = {{.Level = 2, .Exp = std::max<int64_t>(nextExp, 0), .RedPacket = 60}},
        .Level = level,
        .Exp = 7'000,
        .RedPacket = 12,
        .ExpiredTime = Server().DateText(3600)});
    EXPECT_EQ(Text("Level/Lv"), std::to_string(level));
    EXPECT_EQ(Text("ExpBar/Tips"), "25%") << nextExp;
    EXPECT_EQ(Text("RedPacket/Text"), "12元");
  }
  // A demand of zero must not end in an exception either.
  EXPECT_TRUE(TakeExceptions().empty());

  // Experience far beyond what the next level asks, either way, still gives a bar and a figure.
  for (const int64_t exp : {INT64_MAX, INT64_MIN}) {
    // One point is asked for and the largest or smallest 64-bit number is sent. The figure itself
    // is left open; the text has to end in a percent sign.
    Push(Actor_GetNewUserActivity{.NewUserActivitys = {{.Level = 2, .Exp = 1, .RedPacket = 60}},
                                  .Level = 1,
                                  .Exp = exp,
                                  .ExpiredTime = Server().DateText(3600)});
    EXPECT_THAT(Text("ExpBar/Tips"), testing::EndsWith("%")) << exp;
  }
}

TEST_F(NewUserActivity, TheBalanceIsCashedOutInSteps) {
  LogIn("ada");
  // Set before the window opens, as it asks for the balance then. 999 is one short of the smallest
  // step.
  Activity().balance = 999;
  OpenFromHall();
  TapAndWait(kWindow + "GoCashButton");
  Snapshot("Window_NewUserActivity-cash");
  // The mark depends on whether the balance covers the chosen step: hidden at 999, shown at 3,400
  // with 1,000 chosen.
  EXPECT_FALSE(IsShown(kWindow + "CashPanel/CashButton/Vip"));
  // The window's close lies under the panel's dimming: a finger there closes neither.
  EXPECT_THAT([&] { Tap(kWindow + "BtnClose"); },
              testing::ThrowsMessage<Drive::DriverError>(testing::HasSubstr("CashPanel/Blocker")));
  // Tap throws for a covered button, so the press is made by position to find out what the window
  // does with it.
  Down(Find(kWindow + "BtnClose").CanvasRect().Center());
  Up();
  Wait(0.5);
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_NewUserActivity));
  EXPECT_TRUE(IsShown(kWindow + "CashPanel"));
  TapAndWait(kWindow + "CashPanel/CashButton");
  // The request goes out although the balance is too small, so the refusal is the server's. The
  // price shows that 1,000 is chosen from the start.
  EXPECT_EQ(Server().Received<Actor_NewUserActivityCash>().back().Price, 1000);
  EXPECT_EQ(LastTip(), "红包余额不足，无法提现");
  EXPECT_EQ(Activity().balance, 999);
  TapAndWait(kWindow + "CashPanel/CloseButton");
  EXPECT_FALSE(IsShown(kWindow + "CashPanel"));

  // Closed and opened again, the window asks afresh.
  Tap(kWindow + "BtnClose");
  Activity().balance = 3'400;
  OpenFromHall();
  EXPECT_EQ(Text("RedPacket/Text"), "3400元");
  TapAndWait(kWindow + "GoCashButton");
  EXPECT_TRUE(IsShown(kWindow + "CashPanel/CashButton/Vip"));
  Snapshot("Window_NewUserActivity-cash-ready");
  // Runs from the largest step down, so that choosing Toggle1, which is on at the start, is a real
  // change as well.
  for (const auto& [toggle, price] :
       {std::pair{"Toggle4", 5000}, {"Toggle3", 3000}, {"Toggle2", 2000}, {"Toggle1", 1000}}) {
    Tap(kWindow + "CashPanel/CashList/" + toggle);
    // Each request is refused so that the balance stays at 3,400 for the next step; only the price
    // that was sent matters here.
    Server().Refuse<Actor_NewUserActivityCash>("审核中");
    TapAndWait(kWindow + "CashPanel/CashButton");
    EXPECT_EQ(Server().Received<Actor_NewUserActivityCash>().back().Price, price);
  }
  // Without this the request below would be refused too. It takes 3,000 and leaves 400.
  Server().Restore<Actor_NewUserActivityCash>();
  Tap(kWindow + "CashPanel/CashList/Toggle3");
  TapAndWait(kWindow + "CashPanel/CashButton");
  EXPECT_EQ(LastTip(), "提现3000元申请成功，请等待审核");
  EXPECT_EQ(Activity().balance, 400);
  EXPECT_EQ(Text("RedPacket/Text"), "400元");

  // Opened again, the panel starts from the smallest step.
  TapAndWait(kWindow + "CashPanel/CloseButton");
  TapAndWait(kWindow + "GoCashButton");
  EXPECT_FALSE(IsShown(kWindow + "CashPanel/CashButton/Vip"));
  EXPECT_TRUE(Find(kWindow + "CashPanel/CashList/Toggle1").Get<Engine::Toggle>()->IsOn());
}

TEST_F(NewUserActivity, AGoToLeadsWhereTheTaskIsDone) {
  LogIn("ada");
  // `tip` is empty where none is to be checked. `opens` is the window expected to be open after
  // the tap, which for the login task is the activity window itself.
  struct Case {
    NewUserActivityData task;
    std::string tip;
    WinEnum opens;
  };
  const Case cases[] = {
      {{.LoginDay = 3, .RedPacket = 50, .CurrentValue = 1},
       "记得每天登陆就可以领取海量红包哦",
       WinEnum::Win_NewUserActivity},
      {{.RedPacket = 50, .TotalTaskFinishCount = 2}, "", WinEnum::Win_Task},
      {{.RedPacket = 50, .ClearDayGiftCount = 1}, "", WinEnum::Win_DiscountStore},
  };
  for (const Case& aCase : cases) {
    Answer({aCase.task});
    OpenFromHall();
    TapAndWait(Row(0, "BtnGotoFinish"));
    if (!aCase.tip.empty()) {
      EXPECT_EQ(LastTip(), aCase.tip);
    }
    EXPECT_TRUE(IsWindowOpen(aCase.opens));
    EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Lobby));
    // Both windows have to be gone before the next round taps the lobby button again. For the
    // login task the two calls name the same window.
    CloseWindow(aCase.opens);
    CloseWindow(WinEnum::Win_NewUserActivity);
    Wait(0.5);
  }

  Answer({{.Level = 2, .Exp = 20'000, .RedPacket = 60, .NewUserActivityConfigId = 2}});
  OpenFromHall();
  // Clears what was received so far, so that the count of map entries below starts from this tap.
  Server().ForgetReceived();
  TapAndWait(Row(0, "BtnGotoFinish"));
  Wait(2);
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_NewUserActivity));
  EXPECT_TRUE(IsOnScreen(ScreenViewEnum::Map));
  const auto entries = Server().Received<Actor_StartMapRefresh>();
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].MapType, 2);
  EXPECT_EQ(entries[0].MaxCount, 1);
  EXPECT_EQ(UserComponent::Instance()->PlayerTotalCount, 1);

  // In battle the same button only says how levels are won.
  TapAndWait("Window_Game/NewUserActivity/InfoBtn");
  ASSERT_TRUE(IsWindowOpen(WinEnum::Win_NewUserActivity));
  TapAndWait(Row(0, "BtnGotoFinish"));
  EXPECT_EQ(LastTip(), "击落敌机就可以升级哦！");
  Snapshot("Window_NewUserActivity-battle");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_NewUserActivity));
  // Still the one entry from before: in battle the button must not ask for a map again.
  EXPECT_EQ(Server().Received<Actor_StartMapRefresh>().size(), 1U);
}

TEST_F(NewUserActivity, TheCountdownFollowsTheLatestEnd) {
  LogIn("ada");
  OpenFromHall();
  TapAndWait(kWindow + "TipsBtn");
  Snapshot("Window_NewUserActivity-rules");
  EXPECT_THAT(DialogText(), testing::HasSubstr("5.击杀BOSS任务为>=300级的敌机"));
  Confirm();

  // The server's answers follow the end that was pushed last.
  Actor_GetNewUserActivity activity{.Level = 1};
  // Both steps are needed: the push is what the window hears now, and the replaced answer is what
  // it gets when it is opened and asks again.
  const auto endIn = [&](int64_t seconds) {
    activity.ExpiredTime = Server().DateText(seconds);
    Server().Replace<Actor_GetNewUserActivity>(activity);
    Push(activity);
  };
  // Waits for the text to come by instead of reading it once, since the countdown moves on while
  // the test runs. The limit leaves room for two ticks.
  const auto shows = [this](const std::string& text) {
    return WaitUntil([&] { return Text("ExpiredTime") == "活动倒计时：" + text; }, 2.5);
  };
  // 90,062 seconds are 1 day, 1 hour, 1 minute and 2 seconds. Waiting for second 0 and then for 59
  // shows the minute being carried over.
  endIn(90'062);
  EXPECT_TRUE(shows("1天1时1分0秒"));
  EXPECT_TRUE(shows("1天1时0分59秒"));

  // Closed, the window still hears; a later end is counted from at once.
  Tap(kWindow + "BtnClose");
  // 64 seconds leave time to open the window before 1 minute and 2 seconds is reached.
  endIn(64);
  OpenFromHall();
  EXPECT_TRUE(shows("0天0时1分2秒"));

  // Once run out, it stays as it ended.
  endIn(2);
  EXPECT_TRUE(shows("0天0时0分0秒"));
  // The later end arrives both as a push and as an answer, yet the text must stay at zero. The two
  // seconds give a count that had started again time to show.
  endIn(600);
  Wait(2);
  EXPECT_EQ(Text("ExpiredTime"), "活动倒计时：0天0时0分0秒");
}

}  // namespace
}  // namespace Testing

/*
 * Runs the new players' activity from one server answer, which carries the level, experience,
 * balance, end time and tasks. OnActivity stores it, sorts the tasks into the list, starts or
 * resets the countdown, and fills the header through SetData. Claims and cash-outs are only
 * requests: a successful claim fetches the whole activity again, while a cash-out just shows the
 * server's message. Experience gained in the meantime is added to the stored answer, so the bar
 * moves without a new request.
 */
#include "activities/windows/new_user_activity/window_new_user_activity.h"

#include "battle/model/map_helper.h"
#include "core/text/date_time.h"
#include "core/text/format.h"
#include "ui/screens/navigation.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

using Field = int32_t NewUserActivityData::*;

// The balance from which the cash button shows its "Vip" mark.
constexpr int32_t kVipBalance = 1000;

constexpr const char* kRules =
    "1.通过游戏和击杀敌机可以获得经验值\n2.使用的炮倍越高，获得经验值就越大\n"
    "3.超过活动时间将无法获得奖励\n4.提现后请等待审核，审核通过后48小时之内发放\n"
    "5.击杀BOSS任务为>=300级的敌机\n6.活动最终解释权归本游戏所有";

// The first of these that is set is what a task asks for.
constexpr Field kTargetFields[] = {
    &NewUserActivityData::TotalTaskFinishCount,
    &NewUserActivityData::ClearDayGiftCount,
    &NewUserActivityData::KillBossCount,
    &NewUserActivityData::TotalGainRedDiamond,
    &NewUserActivityData::DayGainRedDiamond,
    &NewUserActivityData::LoginDay,
    &NewUserActivityData::Level,
};

// After what can be claimed, the open tasks come in this order of kinds.
constexpr Field kListingFields[] = {
    &NewUserActivityData::LoginDay,          &NewUserActivityData::Level,
    &NewUserActivityData::DayGainRedDiamond, &NewUserActivityData::TotalGainRedDiamond,
    &NewUserActivityData::KillBossCount,     &NewUserActivityData::TotalTaskFinishCount,
    &NewUserActivityData::ClearDayGiftCount,
};

struct CashStep {
  const char* toggle;
  int32_t price;
};

// The largest that is on wins; with none of them on, the smallest step.
constexpr CashStep kCashSteps[] = {
    {"CashList/Toggle4", 5000},
    {"CashList/Toggle3", 3000},
    {"CashList/Toggle2", 2000},
};
constexpr int32_t kSmallestCash = 1000;

// The order of kTargetFields is the reverse of kGoals, where the last kind that applies wins. Both
// therefore give the same target for a task with several kinds: with Level 5 and LoginDay 3, each
// yields 3. A change to one order needs the same change in the other.
int32_t TargetOf(const NewUserActivityData& task) {
  for (const Field field : kTargetFields) {
    if (task.*field >= 1) {
      return task.*field;
    }
  }
  return 0;
}

// A task without a target is not claimable, even though a CurrentValue of 0 would reach a target
// of 0.
bool IsClaimable(const NewUserActivityData& task) {
  const int32_t target = TargetOf(task);
  return target >= 1 && task.RedPacket > 0 && !task.IsGet && task.CurrentValue >= target;
}

// What "Description" says of each kind of task; a later kind that applies wins.
struct Goal {
  Field field;
  // The kind applies from this value upwards; a field below it is taken as not set.
  int32_t least;
  bool hasLoginBg;
  std::string (*say)(int32_t goal);
};

const Goal kGoals[] = {
    {&NewUserActivityData::Level, 1, false,
     [](int32_t goal) { return Format("等级达到Lv{0}", goal); }},
    {&NewUserActivityData::LoginDay, 1, true,
     [](int32_t goal) { return Format("累积登陆{0}天", goal); }},
    {&NewUserActivityData::DayGainRedDiamond, 1, true,
     [](int32_t goal) { return Format("当日获取{0}红钻", WholeWan(goal, kAlwaysInWan)); }},
    {&NewUserActivityData::TotalGainRedDiamond, 1, true,
     [](int32_t goal) { return Format("累积获取{0}红钻", WholeWan(goal, kAlwaysInWan)); }},
    {&NewUserActivityData::KillBossCount, 1, true,
     [](int32_t goal) { return Format("任意炮倍击杀{0}次BOSS", goal); }},
    {&NewUserActivityData::ClearDayGiftCount, 1, true,
     [](int32_t goal) { return Format("累积{0}天清空每日必买", goal); }},
    {&NewUserActivityData::TotalTaskFinishCount, 1, true,
     [](int32_t goal) { return Format("累积{0}天完成全部任务", goal); }},
};

// Returns the row's target: the goal of the last kind that applied, or 0. A recycled row keeps no
// text of the task that it showed before.
int32_t ShowGoal(Node row, const NewUserActivityData& task) {
  row.Find<Text>("Description")->SetText("");
  int32_t target = 0;
  for (const Goal& goal : kGoals) {
    const int32_t value = task.*goal.field;
    if (value < goal.least) {
      continue;
    }
    // Progress is capped at the goal, so a player with 12 of 10 reads "( 10 / 10 )".
    const int32_t progress = std::min(task.CurrentValue, value);
    row.Find<Text>("Description")
        ->SetText(Format("{0} \n( {1} / {2} )", goal.say(value), progress, value));
    row.Find("LoginBg").SetActive(goal.hasLoginBg);
    target = value;
  }
  return target;
}

// These are the kinds that GoTo answers by sending the player into battle.
bool IsBattleTask(const NewUserActivityData& task) {
  return task.Level > 0 || task.DayGainRedDiamond > 0 || task.TotalGainRedDiamond > 0 ||
         task.KillBossCount > 0;
}

}  // namespace

void Window_NewUserActivity::Init() {
  OnTap(BtnClose, &Window_NewUserActivity::Close);
  Listen(&Window_NewUserActivity::OnActivity);
  Listen(&Window_NewUserActivity::OnClaimed);
  Listen(Msg::NewUserActivityCash,
         [](const Actor_NewUserActivityCash& answer) { ShowTips(answer.Message); });
  Listen(Msg::C2C_UpdateNewUserActivityExp, &Window_NewUserActivity::AddExp);
  CashPanelTrans.Hide();
  OnTap(GoCashButton, &Window_NewUserActivity::ShowCashPanel);
  OnTap(CashPanelCloseButton, [this] { CashPanelTrans.Hide(); });
  OnTap(CashPanelCashButton, &Window_NewUserActivity::CashOut);
  OnTap(TipsButton, &ShowNotice, std::string(kRules));
}

void Window_NewUserActivity::Open() {
  AWindow::Open();
  // The activity is asked for at each opening; until the answer arrives, the window keeps what it
  // last showed.
  Send(Actor_GetNewUserActivity{});
}

void Window_NewUserActivity::OnActivity(const Actor_GetNewUserActivity& activity) {
  NewUserActivityData = activity;
  ListTasks(activity);
  // An end that cannot be read counts as passed.
  const std::optional<DateTime> end = DateTime::Parse(activity.ExpiredTime);
  ExpiredTime = end ? (*end - DateTime::Now()).TotalSeconds() : 0;
  // The list is set up and the countdown started on the first answer alone. A later answer keeps
  // the scroll position and just writes a new ExpiredTime, which the running countdown picks up; a
  // second routine would take off two seconds for each one that passes.
  if (!_isScrollListInit) {
    _isScrollListInit = true;
    ShowList(scrollList, NewUserActivityDataList, this, &Window_NewUserActivity::OnGetItemByIndex);
    Start(OnExpireTimeShow());
  } else {
    ShowList(scrollList, NewUserActivityDataList, this, &Window_NewUserActivity::OnGetItemByIndex,
             Scroll::Stay);
  }
  SetData();
}

void Window_NewUserActivity::ListTasks(const Actor_GetNewUserActivity& activity) {
  const std::vector<TaskEntry>& entries = activity.NewUserActivitys;
  // Marks what an earlier pass has listed, so that a task matching several passes appears once. An
  // unfinished task with LoginDay 3 and Level 2 is listed in the LoginDay pass and skipped in the
  // Level pass.
  std::vector<bool> isListed(entries.size());
  NewUserActivityDataList.clear();
  // Each pass keeps the server's order among the entries it takes. Entries without a red packet
  // are left out of the list, though SetData still reads them for the experience a level needs.
  const auto listWhere = [&](auto&& wanted) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!isListed[i] && entries[i].RedPacket > 0 && std::invoke(wanted, entries[i])) {
        isListed[i] = true;
        NewUserActivityDataList.push_back(entries[i]);
      }
    }
  };
  // The passes run from the most to the least pressing: claimable tasks, open ones kind by kind,
  // then those already claimed.
  listWhere(&IsClaimable);
  for (const Field field : kListingFields) {
    listWhere([field](const TaskEntry& task) { return !task.IsGet && task.*field > 0; });
  }
  listWhere(&TaskEntry::IsGet);
}

void Window_NewUserActivity::SetData() {
  if (!NewUserActivityData) {
    return;
  }
  const Actor_GetNewUserActivity& activity = *NewUserActivityData;
  LevelText->SetText(ToText(activity.Level));
  // The experience needed is held by the entry of the level after the current one. The levels are
  // widened to 64 bits so that adding 1 to the largest 32-bit level cannot overflow.
  const auto next = std::ranges::find(activity.NewUserActivitys, int64_t{activity.Level} + 1,
                                      [](const TaskEntry& entry) { return int64_t{entry.Level}; });
  // A next level that needs nothing is no level: there is nothing to divide by.
  if (next != activity.NewUserActivitys.end() && next->Exp != 0) {
    // With 250 of 400 the ratio is 0.625, so the bar stands at 0.625 and the text reads 62.5%.
    // Going through whole thousandths keeps the text to one decimal.
    const double ratio = static_cast<double>(activity.Exp) / static_cast<double>(next->Exp);
    ExpBarSlider->SetValue(static_cast<float>(ratio));
    // The server's experience may be far past what the level asks, either way.
    const auto thousandths = Saturate<int64_t>(ratio * 1000);
    ExpPercentText->SetText(Format("{0}%", static_cast<float>(thousandths) / 10));
  }
  RedPacketText->SetText(Format("{0}元", activity.RedPacket));
}

void Window_NewUserActivity::OnGetItemByIndex(Node row, const TaskEntry& task) {
  const int32_t target = ShowGoal(row, task);
  row.Find<Text>("Title")->SetText(Format("{0}元红包", task.RedPacket));
  row.Find<Text>("Reward/Image/Text")->SetText(ToText(task.RedPacket));
  // Exactly one of the three is shown: the claimed mark, the way to the task, or the claim button.
  row.Find("HasGet").SetActive(task.IsGet);
  row.Find("BtnGotoFinish").SetActive(!task.IsGet && task.CurrentValue < target);
  row.Find("BtnGet").SetActive(!task.IsGet && task.CurrentValue >= target);
  OnTap(row.Find<Button>("BtnGotoFinish"), &Window_NewUserActivity::GoTo, task);
  OnTap(row.Find<Button>("BtnGet"), &Window_NewUserActivity::Claim, task);
}

void Window_NewUserActivity::GoTo(const TaskEntry& task) {
  // The checks are independent of one another, so a task of several kinds sets off the step for
  // each of them.
  if (task.LoginDay > 0) {
    ShowTips("记得每天登陆就可以领取海量红包哦");
  }
  if (IsBattleTask(task)) {
    // On the Map screen the player is already where the task is done, so a hint is enough and the
    // window stays open. Elsewhere the window closes before the battle is entered.
    if (IsOnScreen(ScreenViewEnum::Map)) {
      ShowTips("击落敌机就可以升级哦！");
    } else {
      Close();
      MapHelper::EnterBattle(1);
    }
  }
  if (task.TotalTaskFinishCount > 0) {
    OpenWindow(WinEnum::Win_Task);
  }
  if (task.ClearDayGiftCount > 0) {
    OpenWindow(WinEnum::Win_DiscountStore);
  }
}

void Window_NewUserActivity::Claim(const TaskEntry& task) {
  // Nothing is marked as claimed here; the row changes once OnClaimed has fetched the activity
  // again.
  Send(Actor_GetNewUserActivityReward{.Level = task.Level,
                                      .LoginDay = task.LoginDay,
                                      .NewUserActivityId = task.NewUserActivityConfigId});
}

void Window_NewUserActivity::OnClaimed(const Actor_GetNewUserActivityReward& answer) {
  ShowTips(answer.Message);
  // The message is shown either way, but a refused claim leaves the list as it is.
  if (answer.Error == 0) {
    Send(Actor_GetNewUserActivity{});
  }
}

void Window_NewUserActivity::AddExp(int64_t exp) {
  // Before the first answer there is nothing to add to, and that answer will bring its own total.
  if (!NewUserActivityData) {
    return;
  }
  // The sum stops at the limit of its type instead of wrapping. The level is not raised here, so
  // 450 of 400 reads 112.5% until the server sends the new level.
  NewUserActivityData->Exp = SaturatingAdd(NewUserActivityData->Exp, exp);
  SetData();
}

void Window_NewUserActivity::ShowCashPanel() {
  CashPanelTrans.Show();
  // The panel opens on the smallest sum each time. Toggle1 is missing from kCashSteps because
  // CashOut falls back to that sum when no larger step is on.
  CashPanelTrans.Find<Toggle>("CashList/Toggle1")->SetOn(true);
  CashPanelCashButton->GetNode().Find("Vip").SetActive(
      NewUserActivityData && NewUserActivityData->RedPacket >= kVipBalance);
}

void Window_NewUserActivity::CashOut() {
  int32_t price = kSmallestCash;
  // The steps run from the largest down, so the first one found on is the largest: with Toggle3
  // and Toggle2 both on, 3000 is asked for.
  for (const CashStep& step : kCashSteps) {
    if (CashPanelTrans.Find<Toggle>(step.toggle)->IsOn()) {
      price = step.price;
      break;
    }
  }
  Send(Actor_NewUserActivityCash{.Price = price});
}

Routine Window_NewUserActivity::OnExpireTimeShow() {
  while (ExpiredTime > 0) {
    // The wait comes before the count, so the text first appears after a second: starting from 3
    // it shows 2, 1 and 0, and then the routine ends. An activity already over shows no countdown.
    co_await Seconds(1);
    const int64_t t = --ExpiredTime;
    ExpiredTimeText->SetText("活动倒计时：" + DurationInWords(t, WholeDays::Named));
  }
}

}  // namespace ZoHotfix

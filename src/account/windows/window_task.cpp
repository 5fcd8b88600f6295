/*
 * Shows the task list and the liveness boxes, and collects their rewards. Opening asks for the
 * list, and OnTasks keeps it in taskData, from which SetTaskData redraws the whole window.
 * Collecting one task or opening a box edits that copy and redraws without asking again, while
 * collecting everything requests a new list. The "task" red dot is worked out afresh on each
 * redraw, from the rows and the day boxes.
 */
#include "account/windows/window_task.h"

#include "battle/model/map_helper.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/red_dots.h"

namespace ZoHotfix {
namespace {

constexpr int kFullLiveness = 150;
constexpr int32_t kOnlineTask = 8;
constexpr int32_t kShopTask = 9;
constexpr const char* kOnlineRewardTab = "2";

// Clamps at the int32_t limits: a total of 2147483640 that gains 10 stays at 2147483647 and does
// not wrap.
void AddLiveness(int32_t& total, int64_t gained) {
  total = Saturate<int32_t>(SaturatingAdd(total, gained));
}

}  // namespace

void Window_Task::Init() {
  Listen(&Window_Task::OnTasks);
  ListenForSuccess(&Window_Task::OnTaskCollected);
  ListenForSuccess(&Window_Task::OnAllCollected);
  ListenForSuccess(&Window_Task::OnBoxOpened);
  WireBoxes(DayBoxsTrans, "LockedBox", false);
  WireBoxes(WeekBoxsTrans, "BtnBaoxiang", true);
  OnSilentTap(CloseBtn, &Window_Task::Close);
  OnSilentTap(OnKeyGetBtn, [] { Send(Actor_OnkeyGetTaskReward{}); });
}

void Window_Task::WireBoxes(Node boxes, std::string_view button, bool isWeek) {
  for (int32_t number = 0; const Node box : NumberedChildren(boxes)) {
    // Indexes sent start at 1, so the first box sends 1; OnBoxOpened takes the 1 off again. The
    // index is captured by value because number goes on counting.
    OnSilentTap(box.Find<Button>(button), [isWeek, index = ++number] {
      Send(Actor_GetLivenessReward{.IsWeek = isWeek, .Index = index});
    });
  }
}

void Window_Task::Open() {
  AWindow::Open();
  Send(Actor_GetUserTask{});
}

// Requires taskData to hold a list, as it is read without a check. OnTasks assigns it first, and
// the other callers return early when it is empty.
void Window_Task::SetTaskData() {
  // A row or a box that is ready lights it again.
  SetRedDot("task", false);
  ShowList(TaskList, taskData->UserTasks, this, &Window_Task::FillRow, Scroll::Stay);
  TodayLiveness->SetText(ToText(taskData->TodayLiveness));
  // A liveness of 75 fills half the bar, whatever the boxes ask for.
  LivenessBar->fillAmount = ShareOf(taskData->TodayLiveness, kFullLiveness);
  WeekLiveness->SetText(ToText(taskData->WeekLiveness));
  ShowDayBoxes();
  ShowWeekBoxes();
}

void Window_Task::ShowDayBoxes() const {
  const std::vector<Node> boxes = NumberedChildren(DayBoxsTrans);
  // The boxes on screen and the two lists may differ in length, so only positions present in all
  // three are touched.
  const size_t known = std::min(
      {boxes.size(), taskData->DayBoxGetStates.size(), taskData->DayBoxLivenessValue.size()});
  for (size_t i = 0; i < known; ++i) {
    const bool isOpened = taskData->DayBoxGetStates[i];
    const int32_t need = taskData->DayBoxLivenessValue[i];
    // With a liveness of 100, an unopened box that needs 90 lights up and one that needs 120 does
    // not.
    const bool isReady = !isOpened && taskData->TodayLiveness >= need;
    boxes[i].Find<Text>("Liveness")->SetText(ToText(need));
    boxes[i].Find("Light").SetActive(isReady);
    boxes[i].Find("LockedBox").SetActive(!isOpened);
    boxes[i].Find("OpenedBox").SetActive(isOpened);
    if (isReady) {
      SetRedDot("task", true);
    }
  }
}

// Unlike the day boxes, these show only their threshold and whether they are taken; they never
// light the red dot.
void Window_Task::ShowWeekBoxes() const {
  const std::vector<Node> boxes = NumberedChildren(WeekBoxsTrans);
  const size_t known = std::min(
      {boxes.size(), taskData->WeekBoxGetStates.size(), taskData->WeekBoxLivenessValue.size()});
  for (size_t i = 0; i < known; ++i) {
    boxes[i].Find<Text>("Text")->SetText(ToText(taskData->WeekBoxLivenessValue[i]));
    boxes[i].Find("IsGet").SetActive(taskData->WeekBoxGetStates[i]);
  }
}

void Window_Task::FillRow(Node row, const ProtoUserTask& task) {
  row.Find<Text>("Title")->SetText(task.TaskName);
  row.Find<Text>("Description")->SetText(task.TaskDescription);
  row.Find<Text>("Count")->SetText(
      task.IsGet ? "" : Format("{0} / {1}", task.CurrentValue, GeneralWan(task.FocusValue)));
  row.Find<Text>("1/Image/Text")->SetText(ToText(task.GoldReward));
  row.Find<Text>("2/Image/Text")->SetText(ToText(task.LivenessReward));

  // Exactly one of the three nodes below is shown. For a goal of 5, a value of 3 shows
  // BtnGotoFinish, 5 shows BtnGet, and a collected task shows HasFinished whatever its value.
  const bool isReady = !task.IsGet && task.CurrentValue >= task.FocusValue;
  row.Find("HasFinished").SetActive(task.IsGet);
  row.Find("BtnGet").SetActive(isReady);
  row.Find("BtnGotoFinish").SetActive(!task.IsGet && !isReady);
  OnSilentTap(row.Find<Button>("BtnGet"),
              [id = task.TaskId] { Send(Actor_FinishTask{.TaskId = id}); });
  OnSilentTap(row.Find<Button>("BtnGotoFinish"), &Window_Task::GoTo, task.TaskId);
  if (isReady) {
    SetRedDot("task", true);
  }
}

// Two tasks lead to windows of their own; every other id enters a battle.
void Window_Task::GoTo(int32_t taskId) {
  Close();
  if (taskId == kShopTask) {
    PlayClick();
    OpenWindow(WinEnum::Win_Shop);
  } else if (taskId == kOnlineTask) {
    PlayClick();
    OpenWindow(WinEnum::Win_FuLi, WinMsg::ShowFuLi, kOnlineRewardTab);
  } else {
    MapHelper::EnterBattle(1);
  }
}

void Window_Task::OnTasks(const Actor_GetUserTask& tasks) {
  taskData = tasks;
  SetTaskData();
}

void Window_Task::OnTaskCollected(const Actor_FinishTask& answer) {
  ItemGetComponent::Instance()->ShowItemGet({.Gold = answer.Gold, .Liveness = answer.Liveness},
                                            answer.ItemRewards);
  // The reward is shown even when no list has arrived yet, but then there is nothing to update.
  if (!taskData) {
    return;
  }
  AddLiveness(taskData->TodayLiveness, answer.Liveness);
  AddLiveness(taskData->WeekLiveness, answer.Liveness);
  for (ProtoUserTask& task : taskData->UserTasks) {
    // Keeps the tasks collected earlier and adds the one that the answer names.
    task.IsGet = task.IsGet || task.TaskId == answer.TaskId;
  }
  SetTaskData();
}

void Window_Task::OnAllCollected(const Actor_OnkeyGetTaskReward& answer) {
  ItemGetComponent::Instance()->ShowItemGet({.Gold = answer.Gold, .Liveness = answer.Liveness},
                                            answer.ItemRewards);
  // The answer is not applied to taskData; the new list brings the collected tasks and the totals
  // through OnTasks.
  Send(Actor_GetUserTask{});
}

void Window_Task::OnBoxOpened(const Actor_GetLivenessReward& answer) {
  ItemGetComponent::Instance()->ShowItemGet({.Gold = answer.Gold}, answer.ItemRewards);
  if (!taskData) {
    return;
  }
  // Must be a reference, so that the write below reaches taskData and the redraw sees it.
  auto& opened = answer.IsWeek ? taskData->WeekBoxGetStates : taskData->DayBoxGetStates;
  // The index comes from the answer, so it is checked before use: 3 sets element 2, while 0 or a
  // number past the list changes nothing.
  if (answer.Index >= 1 && answer.Index <= std::ssize(opened)) {
    opened[answer.Index - 1] = true;
  }
  SetTaskData();
}

}  // namespace ZoHotfix

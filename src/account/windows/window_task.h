// The daily tasks, and the boxes that the day's and the week's liveness open.
#pragma once

#include "engine/widgets/list_view.h"
#include "proto/game/player.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Task : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void WireBoxes(Node boxes, std::string_view button, bool isWeek);

  void SetTaskData();
  void ShowDayBoxes() const;
  void ShowWeekBoxes() const;
  void FillRow(Node row, const ProtoUserTask& task);
  void GoTo(int32_t taskId);

  void OnTasks(const Actor_GetUserTask& tasks);
  void OnTaskCollected(const Actor_FinishTask& answer);
  void OnAllCollected(const Actor_OnkeyGetTaskReward& answer);
  void OnBoxOpened(const Actor_GetLivenessReward& answer);

  Bound<Button> CloseBtn{this, "BtnClose"};
  Bound<Button> OnKeyGetBtn{this, "BtnOnKeyGet"};
  Bound<ListView> TaskList{this, "ScrollView"};
  Bound<Text> TodayLiveness{this, "Up/Day/DayLiveness"};
  Bound<Image> LivenessBar{this, "Up/Day/LivenessScrollbar/Handle"};
  Bound<Node> DayBoxsTrans{this, "Up/Day/Boxs"};
  Bound<Text> WeekLiveness{this, "Up/Week/WeekLiveness"};
  Bound<Node> WeekBoxsTrans{this, "Up/Week/Reward"};

  // The last list, with what has been collected since.
  Proto::Optional<Actor_GetUserTask> taskData;
};

}  // namespace ZoHotfix

// The new players' red packets: an activity level raised in battle, tasks that each pay a red
// packet into the activity's balance, and the cash-out of that balance, for a week after sign-up.
#pragma once

#include "engine/widgets/list_view.h"
#include "engine/widgets/slider.h"
#include "proto/game/activities.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_NewUserActivity : public AWindow {
  // One task or level entry; the name alone is the field below.
  using TaskEntry = ZoHotfix::NewUserActivityData;

 public:
  void Open() override;

 private:
  void Init() override;

  void OnActivity(const Actor_GetNewUserActivity& activity);
  void ListTasks(const Actor_GetNewUserActivity& activity);
  void SetData();
  void OnGetItemByIndex(Node row, const TaskEntry& task);
  void GoTo(const TaskEntry& task);
  void Claim(const TaskEntry& task);
  void OnClaimed(const Actor_GetNewUserActivityReward& answer);
  void AddExp(int64_t exp);

  void ShowCashPanel();
  void CashOut();
  Routine OnExpireTimeShow();

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> GoCashButton{this, "GoCashButton"};
  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Text> LevelText{this, "Level/Lv"};
  Bound<Slider> ExpBarSlider{this, "ExpBar"};
  Bound<Text> ExpPercentText{this, "ExpBar/Tips"};
  Bound<Text> RedPacketText{this, "RedPacket/Text"};
  Bound<Text> ExpiredTimeText{this, "ExpiredTime"};
  Bound<Button> TipsButton{this, "TipsBtn"};
  Bound<Node> CashPanelTrans{this, "CashPanel"};
  Bound<Button> CashPanelCloseButton{this, "CashPanel/CloseButton"};
  Bound<Button> CashPanelCashButton{this, "CashPanel/CashButton"};

  Proto::Optional<Actor_GetNewUserActivity> NewUserActivityData;
  std::vector<TaskEntry> NewUserActivityDataList;
  bool _isScrollListInit = false;
  int64_t ExpiredTime = 0;
};

}  // namespace ZoHotfix

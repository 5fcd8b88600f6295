// The treasure: six chests to pick from, which all hide the same multiplier.
#pragma once

#include "battle/windows/bonus_window.h"

namespace Tavrel::UI {

class Window_Treasure : public BonusWindow {
 public:
  void RegisterActions() override;
  void Open() override;
  // Pays, whether or not a chest was picked.
  void Close() override;

 private:
  void Init() override;
  void showData(const Actor_TreasureReward* reward);
  void ShowScore(Node chest);

  Bound<Button> GetRewardBtn{this, "GetRewardBtn"};
  Bound<Node> ShowScoreView{this, "ShowScore"};
  Bound<Node> ScoreBtnList{this, "ScoreBtnList"};

  int Level = 0;
};

}  // namespace Tavrel::UI

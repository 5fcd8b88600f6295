// The hall's buttons to welfare, offers, games and the player's panels.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class ActivityButtons : public AWindow {
 private:
  void Init() override;
  void AddExtraButtons();
  void Fold();
  Routine ShowFoldOut(bool unfolded);

  void ShowRankHeads(const Actor_GetRank& ranks);
  void OnChargeDetails(const Actor_GetUserChargeDetails& details);
  void OnNewUserActivity(const Actor_GetNewUserActivity& activity);

  Bound<Button> btnRank{this, "Ranking/Ranking"};
  Bound<Button> KeFuBtn{this, "KeFuBtn"};
  Bound<Button> MoreActivityBtn{this, "MoreActivity/MoreActivityBtn"};
  Bound<Node> foldArrow{this, "MoreActivity/Arrow"};
  Bound<Node> oneYuanPack{this, "YiYuanLiBao"};
  Bound<Node> newUserActivity{this, "QianYuanHongBao"};

  // The fold-out group is unfolded.
  bool ActivityState = true;
  RoutineHandle folding;
};

}  // namespace ZoHotfix

// The drawer that ranks the players by the damage that they have done to the world boss.
#pragma once

#include "engine/widgets/list_view.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class BossRankStrip : public AWindow {
 private:
  void Init() override;
  void Slide(bool open);
  void RefreshRankData(const Actor_GetRank& ranks);
  void FillRow(Node row, const RankData& entry);

  Bound<ListView> rankListView{this, "ScrollView"};
  Bound<Node> SelfTrans{this, "Self"};
  Bound<Text> RewardText{this, "RewardText"};
  Bound<Button> btnRank{this, "RankBtn"};

  bool rankIsOpen = false;
};

}  // namespace ZoHotfix

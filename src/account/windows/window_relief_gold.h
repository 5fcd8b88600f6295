// Tells the player of the gold that the server has granted because theirs ran out.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_ReliefGold : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void Init() override;
  void ShowGrant(const Actor_ReliefRewardInfo* grant);

  Bound<Button> CloseBtn{this, "BtnClose"};
  Bound<Text> GoldText{this, "Gold"};
  Bound<Text> CountTipsCount{this, "Tips"};
};

}  // namespace ZoHotfix

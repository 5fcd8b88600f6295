// The appraisal office, which turns the raw stones of the bag into what they hold.
#pragma once

#include "ui/widgets/bag_grid.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_JianDing : public AWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void ListStones();
  void AskToAppraiseAll();
  void AppraiseAll();
  void OnBagItemJianDing(const Actor_BagItemJianDing& outcome);

  Bound<Button> btnClose{this, "BtnClose"};
  Bound<ListView> scrollList{this, "ScrollItem"};
  Bound<Button> BtnOneKey{this, "BtnOneKey"};
  Bound<Button> BtnExchange{this, "BtnExchange"};
  Bound<Node> OnJianDingTrans{this, "OnJianDing"};

  Ref<BagGrid> grid;
};

}  // namespace ZoHotfix

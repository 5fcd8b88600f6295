// The bag: everything that the player carries, five to a row.
#pragma once

#include "ui/widgets/bag_grid.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Bag : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void Refresh();

  Bound<Button> btnClose{this, "BtnClose"};
  Bound<ListView> ScrollItemList{this, "ScrollItem"};
  Bound<Node> guideTarget{this, "NoviceGo"};

  Ref<BagGrid> grid;
};

}  // namespace ZoHotfix

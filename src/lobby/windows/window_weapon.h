// The player's pickaxes, to choose one from.
#pragma once

#include "ui/widgets/lists.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Weapon : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowPickaxes(Scroll scroll);
  void FillSlot(Node slot, const CannonMultipleInfo& pickaxe);

  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Button> btnClose{this, "Head/btnClose"};
};

}  // namespace ZoHotfix

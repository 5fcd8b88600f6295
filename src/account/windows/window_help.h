// The catalogue of everything that can be found or met in the cave.
#pragma once

#include "engine/widgets/list_view.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Help : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void FillCell(Node cell, const ItemInfo& config);

  Bound<Button> btnClose{this, "Head/btnClose"};
  Bound<ListView> ScrollViewList{this, "ScrollView"};
};

}  // namespace ZoHotfix

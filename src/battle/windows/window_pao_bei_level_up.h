// Offers the pack that raises the cannon multiple to 5000 at once.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_PaoBeiLevelUp : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> BuyButton{this, "BuyButton"};
};

}  // namespace ZoHotfix

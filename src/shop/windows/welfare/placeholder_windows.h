// Two windows that hold their ids. Nothing opens them.
#pragma once

#include "engine/widgets/scroll_view.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_SignIn : public AWindow {
 private:
  void Init() override;

  Bound<Button> btnClose{this, "Top/btnClose"};
};

class Window_Store : public AWindow {
 private:
  Bound<ScrollView> scrollView{this, "ScrollViewRoot/ScrollView"};
};

}  // namespace ZoHotfix

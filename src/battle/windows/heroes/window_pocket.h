// The four battle items with their counts. A tap on one tells what it does.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Pocket : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowCounts();
};

}  // namespace ZoHotfix

// Covers the lobby while its windows load, and for a moment when the board changes.
#pragma once

#include "engine/widgets/slider.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class LoadingPanel : public AWindow {
 public:
  void RegisterActions() override;

  // From 0 to 1, at which the panel goes.
  void ShowPreload(float fraction);

 private:
  void SetLoadingAction(const std::string& look);
  Routine FillBar();
  void ShowProgress(float fraction, std::string_view percent);

  Bound<Slider> bar{this, "Slider"};
  Bound<Text> label{this, "Slider/Text"};
  Bound<Node> treasureBackgrounds{this, "Bg"};

  RoutineHandle transition;
};

}  // namespace ZoHotfix

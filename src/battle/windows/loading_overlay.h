// Covers the field for a moment on the way into a battle and out of it.
#pragma once

#include "engine/widgets/slider.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class LoadingOverlay : public AWindow {
 public:
  // The number of the title that a distribution channel shows. There may be no such title.
  static int TitleOfChannel(int channelId);

  // `action` runs when the overlay has gone, unless the battle has ended by then.
  void ShowLoading(Action action) { WhileOpen(OnLoading(std::move(action))); }

 private:
  void Init() override;
  Routine OnLoading(Action action);

  Bound<Slider> bar{this, "Slider"};
  Bound<Text> label{this, "Slider/Text"};
};

}  // namespace ZoHotfix

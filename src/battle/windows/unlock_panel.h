// The drawer at the HUD's edge that shows how near the next cannon multiple is, and unlocks it.
#pragma once

#include "engine/motion/tween.h"
#include "engine/widgets/slider.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class UnlockPanel : public AWindow {
 public:
  // The direct upgrade is offered until the player has the multiple that it gives.
  void ShowDirectUpgrade();
  void Slide(bool out);

 private:
  void Init() override;
  void OnProgress(const Actor_PaoTaiUnLockPercent& progress);
  void OnLoginReward(const Actor_GetLoginReward& answer);
  void Toggle();

  Bound<Text> nextLevel{this, "CurrentLevel"};
  Bound<Slider> bar{this, "Slider"};
  Bound<Text> barLabel{this, "Slider/Value"};
  Bound<Node> readyMark{this, "TipsNotice"};
  Bound<Button> directUpgrade{this, "ZhiShengButton"};

  bool PaoTaiUnLockBtnIsShow = false;
  Tween slide;
};

}  // namespace ZoHotfix

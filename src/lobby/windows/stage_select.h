// The cave's five stages: who is in them, which are open, and the offer to go on where one left
// off.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class StageSelect : public AWindow {
 public:
  void Enter();

 private:
  void Init() override;
  void OnViewChange(const std::string& view);
  void ShowStage(int stage);
  void OnGetGameStageInfo(const Actor_GetGameStageInfo& info);
  Node StageButton(int stage) const;
};

}  // namespace ZoHotfix

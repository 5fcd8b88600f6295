// The guide's overlay: a shade with a hole over what to tap, a pointing hand, and a word of advice.
#pragma once

#include "activities/windows/guide_mask.h"
#include "activities/windows/guide_steps.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Novice : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void Init() override;
  void NoviceMessage(const std::string& stepText);
  Routine FollowTarget(int step, Node page);
  void SetClickArea(int step, Node page);
  bool IsInClickArea() const;
  void OnStepTapped(GuideStep step);
  void Dig(int position);

  Ref<HoleMask> mask;
  RoutineHandle following;
};

}  // namespace ZoHotfix

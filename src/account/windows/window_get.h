// The reward popup. ItemGetComponent opens it.
#pragma once

#include "engine/motion/animator.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Get : public AWindow {
 public:
  void RegisterActions() override;

 private:
  // Set by the message that opened the popup. Plain alone closes by timer, and the two boss kinds
  // each show a header of their own.
  enum class Kind { Plain, Vip, BossShare, BossKill };

  void Init() override;
  void Show(Kind kind, const RewardMap* rewards);
  void FillSlots(Kind kind, const RewardMap& rewards);
  void PopIn();
  void Dismiss();

  Bound<Node> Trans{this, "Layout"};
  Bound<Node> blocker{this, "Blocker"};
  Bound<Button> CloseBtn{this, "Mask"};
  Bound<Node> PercentTrans{this, "Percent"};
  Bound<Node> ZhiMingTrans{this, "ZhiMing"};
  Bound<Animator> backdrop{this, "Bg"};

  // The pending close of a Plain popup. Show stops it before presenting the next reward.
  RoutineHandle closing;
};

}  // namespace ZoHotfix

// Picks the cannon multiple, which is the price of a shot: a step up or down, or one from a list.
#pragma once

#include "battle/windows/unlock_panel.h"

namespace ZoHotfix {

class MultipleSelector : public AWindow {
 public:
  explicit MultipleSelector(Ref<UnlockPanel> unlockPanel) : unlockPanel(std::move(unlockPanel)) {}

  void Reset();

 private:
  void Init() override;
  void ToggleList();
  void PaoTaiInfoInit();
  void FillEntry(Node entry, const CannonMultipleInfo& multiple);
  void ShowMultiples();
  void onEquipCannonMultiple(const Actor_CannonMultipleEquip& answer);
  void onUnLockCannonMultipe(const Actor_CannonMultipleUnLock& answer);

  Bound<Text> textPaoTai{this, "Down/PaoTaiBeiShu"};
  Bound<Button> btnAddPaoBei{this, "Down/AddBtn"};
  Bound<Button> btnReducePaoBei{this, "Down/ReduceBtn"};
  Bound<Node> list{this, "Down/Scroll View"};
  Bound<Node> entries{this, "Down/Scroll View/Viewport/Content"};

  Ref<UnlockPanel> unlockPanel;
};

}  // namespace ZoHotfix

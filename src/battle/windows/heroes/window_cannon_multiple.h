// The list of cannon multiples: the next can be unlocked, and an unlocked one equipped.
#pragma once

#include "engine/widgets/list_view.h"
#include "ui/binding/props.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_CannonMultiple : public AWindowOf<PropsCannonMultipleWindow> {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowRows();
  void FillRow(Node row, const CannonMultipleInfo& multiple);
  void Select(int id);
  void Unlock(int id);
  void Equip(int id);
  void OnUnLock(const Actor_CannonMultipleUnLock& answer);

  Bound<ListView> multipleListView{this, "ScrollView"};
  int currentSelectId = 1;
  Proto::Optional<CannonMultipleInfo> maxCannonMultipleInfo;
};

}  // namespace Tavrel::UI

// The list of heroes. It also takes the server's answers for the hero details, open or not.
#pragma once

#include "battle/windows/heroes/menu.h"
#include "engine/widgets/list_view.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_Battery : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowRows();
  void FillRow(Node row, const BatteryInfo& hero);
  void Select(int batteryId);
  void Inspect(int batteryId);
  void GiveOrder(int batteryId, HeroMenu::Order order);
  void OnUnLock(const Actor_BatteryUnLock& answer);
  void OnEquip(const Actor_BatteryEquip& answer);

  Bound<ListView> batteryListView{this, "ScrollViewBattery"};
  int currentSelectHeroId = 1;
};

}  // namespace Tavrel::UI

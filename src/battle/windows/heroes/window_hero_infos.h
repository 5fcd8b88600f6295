// One hero's picture and attributes, with the button that fits its state.
#pragma once

#include "battle/windows/heroes/menu.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_HeroInfos : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void Init() override;
  void ShowHero(const BatteryInfo& hero);
  void GiveOrder(int batteryId, HeroMenu::Order order);

  Bound<Button> CloseBtn{this, "BtnClose"};
  Bound<Node> HeroImage{this, "HeroImage"};
  Bound<Text> HeroName{this, "NameBg/Text"};
};

}  // namespace ZoHotfix

// The pearl shop: pearls for money on one tab, and gold for pearls on the other.
#pragma once

#include "account/model/charge_model.h"
#include "engine/widgets/list_view.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

// The fields below find their nodes by path, exactly as spelled, "Meun" included, so renaming a
// node in the window means changing its string here too.
class Window_Shop : public AWindow {
 public:
  void Open() override;

 private:
  enum class Tab { Gold, Pearl };

  void Init() override;
  void Select(Tab tab);
  void OnOffers();
  // The tabs list different types, ExchangeInfo for gold and Charge for pearls, so each needs its
  // own filler for the one ScrollViewList.
  void FillGoldCell(Node cell, const ExchangeInfo& offer, int index);
  void FillPearlCell(Node cell, const Charge& good, int index);
  void Buy(const Charge& good);
  void StartPayment(const Actor_PayNewOrder& order, const Charge& good);

  Bound<Button> GoldBtn{this, "Shop/Meun/GoldBtn/UnSelect"};
  Bound<Button> PearlBtn{this, "Shop/Meun/PearlBtn/UnSelect"};
  Bound<ListView> ScrollViewList{this, "ScrollView"};
  Bound<Button> btnClose{this, "Head/btnClose"};
  Bound<Node> LoadingTrans{this, "Load"};
  Bound<Text> txtGoldCoin{this, "TopHead/GoldCoinButton/num"};
  Bound<Text> txtRedDiamond{this, "TopHead/RedDiamondButton/num"};
  Bound<Text> txtPearl{this, "TopHead/PearlButton/num"};

  // Gold from construction on, so code that reads this before anything is assigned sees the gold
  // tab.
  Tab currentExchangeType = Tab::Gold;
};

}  // namespace ZoHotfix

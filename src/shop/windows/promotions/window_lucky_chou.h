// The lucky draw: a wheel of twelve prizes, two of which are plane skins.
#pragma once

#include "proto/game/charge.h"
#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

// Ties the wheel, the two draw buttons and the result panel to one routine at a time.
class Window_LuckyChou : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetLuckyChouData(const Actor_GetLuckyChouData& data);
  void FillWheelSlot(Node slot, const ItemInfo& prize);
  void Draw(int count);
  void OnLuckyChouAction(const Actor_LuckyChouAction& result);
  Routine OnLuckyChouActionAnimation(Actor_LuckyChouAction result);
  Routine RunMarkerTo(int slotNumber);
  Routine RevealTen(std::vector<ItemInfo> prizes);
  void ShowResultPanel(std::string_view page);

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> ItemList{this, "List"};
  Bound<Node> ResultTrans{this, "Result"};
  Bound<Text> FreeCountText{this, "FreeCount"};
  Bound<Text> LuckyValueText{this, "LuckyText"};
  Bound<Button> BtnChou1{this, "BtnChou1"};
  Bound<Button> BtnChou10{this, "BtnChou10"};
  Bound<Button> BtnHelp{this, "BtnHelp"};

  // Empty until the first answer. While it is, Draw does nothing and the wheel is still to be
  // filled.
  Optional<Actor_GetLuckyChouData> luckyChouData;
  // True while a result is played; it blocks Draw and keeps the panel open.
  bool IsShowResult = false;
  // The running routine, kept so that a new result can stop it first.
  RoutineHandle animation;
};

}  // namespace ZoHotfix

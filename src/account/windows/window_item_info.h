// One item's picture, name, count and description, with the action that its type allows.
#pragma once

#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_ItemInfo : public AWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  // Takes the id as text; null or unreadable text closes the window.
  void OnShowItemInfo(const std::string* itemId);
  void OnShowJDItemInfo(const std::string* itemId);
  void ShowCard(const ItemInfo& item, int quality, int64_t owned);
  // Call it after ShowCard, which hides every button again.
  Ref<Button> ShowActionButton(std::string_view name);
  // Needs the config rather than the bag's entry, because Type and the selling price are taken
  // from it.
  void OfferAction(const ItemInfo& config);

  void GoTo(WinEnum window);
  void GoToExchange(int64_t itemId);
  void AskToDigForTreasure(int32_t itemId);

  void OnBagItemSell(const Actor_BagItemSell& sale);

  Bound<Button> CloseButton{this, "Black"};
  Bound<Node> InfoTrans{this, "Info"};
  Bound<Text> ownedText{this, "Info/NumInfo/Info/Text"};
  Bound<Button> ToSellBtn{this, "Info/Menu/ToSellBtn"};
  Bound<Node> ActionTrans{this, "Info/Menu/Action"};
  // Handed to the appraisal routine. It is hidden on opening, with each new card and when a sale
  // is answered.
  Bound<Node> OnJianDingTrans{this, "OnJianDing"};
};

}  // namespace Tavrel::UI

// The quantity picker: how many units of an offer to take, or how many of a bag item to sell.
#pragma once

#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_BuyItem : public AWindow {
 public:
  void RegisterActions() override;

 private:
  void Init() override;
  void OfferSkillCard(int itemId);
  void OfferExchange(const ExchangeInfo* offer);
  void OfferSale(const ItemInfo* entry);
  void ShowItem(const ItemInfo& config, int64_t coinId, int64_t largestCount);

  void SetCount(int32_t count);
  void ShowCount();
  void ConfirmExchange(const ExchangeInfo& offer);
  void ConfirmSale(int32_t itemId);
  void OnExchanged(const Actor_ExchangeItem& answer);

  Bound<Button> btnClose{this, "Head/btnClose"};
  Bound<Button> BuyBtn{this, "Footer/BuyBtn"};
  Bound<Text> buyLabel{this, "Footer/BuyBtn/Text"};
  Bound<Image> itemIcon{this, "Body/ItemInfo/itemIcon"};
  Bound<Text> itemName{this, "Body/ItemInfo/Name"};
  Bound<Text> priceText{this, "Body/ItemInfo/Price"};
  Bound<Image> CoinIcon{this, "Body/ItemInfo/CoinIcon"};
  Bound<Text> itemDescription{this, "Body/ItemInfo/Description"};
  Bound<Text> numIpt{this, "Body/numCtrl/numIpt/Text"};
  Bound<Button> minBtn{this, "Body/numCtrl/minBtn"};
  Bound<Button> maxBtn{this, "Body/numCtrl/maxBtn"};
  Bound<Button> addBtn{this, "Body/numCtrl/addBtn"};
  Bound<Button> minusBtn{this, "Body/numCtrl/minusBtn"};
  Bound<Text> CurrentNum{this, "Footer/OwnNum/num"};

  int32_t currentNum = 0;
  int32_t maxCanBuyCount = 0;
  // The price of one unit, and the name of what it is paid in.
  int64_t changeNum = 0;
  std::string changeName;
};

}  // namespace ZoHotfix

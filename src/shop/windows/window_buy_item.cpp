/*
 * Serves both exchanges and sales with one quantity picker. OfferExchange and OfferSale each work
 * out a unit price and an upper limit, let ShowItem set up the display, and bind the confirm
 * button to their own action. The count buttons then go through SetCount, which keeps the label
 * and the total in step. The window closes when an exchange succeeds.
 */
#include "shop/windows/window_buy_item.h"

#include "account/model/bag_component.h"
#include "proto/common/items.h"
#include "proto/game/player.h"
#include "shop/model/exchange_component.h"
#include "ui/dialogs/confirmations.h"

namespace ZoHotfix {
namespace {

// What the battle sends when the player has run out of a card.
constexpr std::pair<WinMsg, int> kSkillCards[] = {
    {WinMsg::FrenzyCard, ItemIdType::FrenzyCard},
    {WinMsg::FreezeCard, ItemIdType::FreezeCard},
    {WinMsg::QiSheCard, ItemIdType::BossToken},
    {WinMsg::LockCard, ItemIdType::LockCard},
};

// A free offer is taken one at a time.
int64_t AffordableUnits(const ExchangeInfo& offer) {
  // The division rounds down: 250 held at a price of 100 allows 2 units. The test on the price
  // also keeps a zero from being divided by.
  const int64_t holdings = BagComponent::Instance()->GetItemNumByItemId(offer.MoneyType);
  return offer.Num > 0 ? holdings / offer.Num : 1;
}

}  // namespace

void Window_BuyItem::RegisterActions() {
  Handle(WinMsg::CustomExchange,
         [this](const Value& data) { OfferExchange(data.TryAs<ExchangeInfo>()); });
  Handle(WinMsg::CustomSell, [this](const Value& data) { OfferSale(data.TryAs<ItemInfo>()); });
  for (const auto& [message, itemId] : kSkillCards) {
    Handle(message, [this, itemId] { OfferSkillCard(itemId); });
  }
}

void Window_BuyItem::Init() {
  OnSilentTap(btnClose, &Window_BuyItem::Close);
  OnSilentTap(maxBtn, [this] { SetCount(maxCanBuyCount); });
  OnSilentTap(minBtn, [this] {
    // With nothing affordable the count has to stay at 0, which ConfirmExchange relies on to
    // refuse.
    if (maxCanBuyCount >= 1) {
      SetCount(1);
    }
  });
  OnSilentTap(addBtn, [this] {
    if (currentNum < maxCanBuyCount) {
      SetCount(currentNum + 1);
    }
  });
  OnSilentTap(minusBtn, [this] {
    // The count may go down to 0, one below what the minimum button gives.
    if (currentNum >= 1) {
      SetCount(currentNum - 1);
    }
  });
  Listen(&Window_BuyItem::OnExchanged);
}

void Window_BuyItem::OfferSkillCard(int itemId) {
  const auto offer = ExchangeComponent::Instance()->GetExchangeInfoByItemId(itemId);
  // A card without an offer becomes a null pointer, for which OfferExchange closes the window.
  OfferExchange(offer ? &*offer : nullptr);
}

void Window_BuyItem::OfferExchange(const ExchangeInfo* offer) {
  const Ref<BagComponent> bag = BagComponent::Instance();
  const auto config =
      offer && offer->ItemInfo ? bag->GetItemConfig(offer->ItemInfo->ItemId) : Optional<ItemInfo>();
  // Covers a missing offer, an offer without an item and an item without a configuration, since
  // the display needs all three.
  if (!config) {
    Close();
    return;
  }
  changeNum = offer->Num;
  changeName = bag->GetItemConfig(offer->MoneyType).value_or(ItemInfo()).Name;
  ShowItem(*config, offer->MoneyType, AffordableUnits(*offer));
  priceText->SetText(Format("{0}x{1}", changeNum, changeName));
  buyLabel->SetText("确认兑换");
  OnSilentTap(BuyBtn, &Window_BuyItem::ConfirmExchange, *offer);
}

void Window_BuyItem::OfferSale(const ItemInfo* entry) {
  const auto config =
      entry ? BagComponent::Instance()->GetItemConfig(entry->ItemId) : Optional<ItemInfo>();
  if (!config) {
    Close();
    return;
  }
  changeNum = Saturate<int64_t>(config->Gold);
  changeName = "能量";
  // Here the limit is the amount in the bag entry, not what the player can afford.
  ShowItem(*config, ItemIdType::Gold, entry->Num);
  priceText->SetText(General(config->Gold) + changeName);
  buyLabel->SetText("确认出售");
  OnTap(BuyBtn, &Window_BuyItem::ConfirmSale, Saturate<int32_t>(config->ItemId));
}

void Window_BuyItem::ShowItem(const ItemInfo& config, int64_t coinId, int64_t largestCount) {
  ShowItemIcon(itemIcon, config.ItemId);
  ShowItemIcon(CoinIcon, coinId);
  itemName->SetText(config.Name);
  itemDescription->SetText(config.Description);
  CurrentNum->SetText(ToText(BagComponent::Instance()->GetItemNumByItemId(config.ItemId)));

  // The label reads "1/0" when not even one is within reach.
  maxCanBuyCount = std::max(Saturate<int32_t>(largestCount), 0);
  // The order matters: the label is drawn with 1 before the count is lowered to the limit. With a
  // limit of 0 the label thus shows 1 while currentNum is 0. With a limit of 5 both are 1.
  currentNum = 1;
  ShowCount();
  currentNum = std::min(currentNum, maxCanBuyCount);
}

void Window_BuyItem::SetCount(int32_t count) {
  currentNum = count;
  ShowCount();
  // At a unit price of 100, a count of 3 shows 300 and the currency's name. A count of 0 shows the
  // bare unit price. The product saturates, so a huge count cannot overflow.
  priceText->SetText(count < 1
                         ? ToText(changeNum)
                         : Format("{0}x{1}", SaturatingMultiply(count, changeNum), changeName));
}

void Window_BuyItem::ShowCount() {
  numIpt->SetText(Format("{0}/{1}", currentNum, maxCanBuyCount));
}

void Window_BuyItem::ConfirmExchange(const ExchangeInfo& offer) {
  if (currentNum < 1) {
    ShowTips("无法兑换该道具");
  } else {
    ShowExchangeAction(offer, currentNum);
  }
}

// The item details close this window when the server has agreed.
void Window_BuyItem::ConfirmSale(int32_t itemId) {
  Send(Actor_BagItemSell{.ItemId = itemId, .ItemNum = currentNum});
}

void Window_BuyItem::OnExchanged(const Actor_ExchangeItem& answer) {
  // A refused exchange leaves the window open with its count as it was.
  if (answer.Error == 0) {
    CloseWindow(WinEnum::Win_BuyItem);
  }
}

}  // namespace ZoHotfix

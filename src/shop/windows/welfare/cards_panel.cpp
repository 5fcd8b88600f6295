/*
 * Draws the cards an answer lists into two fixed blocks and gives each block's button the one
 * action that fits the card's state: buy, nothing, or claim. ShowCard fills in the figures and
 * ShowBuyButton settles the button. A successful claim shows the reward and asks for the card data
 * again, and the answer to that brings ShowCardUI back to redraw both blocks.
 */
#include "shop/windows/welfare/cards_panel.h"

#include "proto/game/welfare.h"
#include "ui/dialogs/confirmations.h"

namespace ZoHotfix {
namespace {

constexpr int kWeekType = 1;

void ShowCard(Node block, const CardData& card) {
  block.Show();
  block.Find<Text>("Gold")->SetText(ToText(card.Gold));
  block.Find<Text>("1/Num")->SetText(ToText(card.DayGold));
  block.Find("2").SetActive(!card.DayItems.empty());
  if (!card.DayItems.empty()) {
    ShowItemIcon(block.Find<Image>("2"), card.DayItems.front().ItemId);
    block.Find<Text>("2/Num")->SetText(ToText(card.DayItems.front().Num));
  }
  block.Find("Image").SetActive(card.IsNewer);
  block.Find("CustomPrice").SetActive(card.IsNewer);
  block.Find<Text>("CustomPrice")->SetText(Format("原价{0}", PearlsFor(card.CustomPrice)));
  block.Find("Day").SetActive(card.BuyState && !card.IsNewer);
  block.Find<Text>("Day")->SetText(Format("剩余天数:{0}", card.DaysRemaining));
}

}  // namespace

void CardsPanel::Init() {
  Listen(&CardsPanel::ShowCardUI);
  ListenForSuccess(&CardsPanel::OnClaimed);
}

// Both blocks are hidden first, so a card that the answer leaves out stays hidden. Every type
// other than 1 goes to the month block.
void CardsPanel::ShowCardUI(const Actor_GetUserCardInfo& info) {
  week.Hide();
  month.Hide();
  for (const CardData& card : info.Datas) {
    const Node block = card.Type == kWeekType ? week : month;
    ShowCard(block, card);
    ShowBuyButton(block.Find<Button>("Buy"), card);
  }
}

void CardsPanel::ShowBuyButton(const Ref<Button>& buy, const CardData& card) {
  // IsNewer is tested before the purchase state, so such a card is offered at FirstPrice even when
  // BuyState is set.
  if (card.IsNewer || !card.BuyState) {
    const int64_t pearls = PearlsFor(card.IsNewer ? card.FirstPrice : card.CustomPrice);
    ShowPearlPrice(buy, Format(card.IsNewer ? "现在{0}" : "{0}", pearls));
    OnTap(buy, [pearls, name = card.Type == kWeekType ? "周卡" : "月卡", goodId = card.GoodId] {
      ShowPearlBuyAction(pearls, name, goodId);
    });
  } else if (card.GetState) {
    ShowPlainLabel(buy, "今日已领取");
    // This state binds no action, so one left from an earlier drawing has to be removed.
    buy->OnClick.Clear();
  } else {
    ShowPlainLabel(buy, "领取奖励");
    OnTap(buy, [type = card.Type] { Send(Actor_GetUserCardReward{.Type = type}); });
  }
}

void CardsPanel::OnClaimed(const Actor_GetUserCardReward& answer) {
  ItemGetComponent::Instance()->ShowItemGet({.Gold = answer.Gold}, answer.Items);
  Send(Actor_GetUserCardInfo{});
}

}  // namespace ZoHotfix

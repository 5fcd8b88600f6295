/*
 * Shows the packs of one tier in a row of slots and lets the player buy them in order. Choosing a
 * tier and receiving the charge details both end in ReflushLeiChongData, which draws all slots
 * afresh from the catalogue and today's purchases. The details are kept in the window, so a change
 * of tier needs no request. BuyBtn leads to CheckOut.
 */
#include "shop/windows/promotions/window_lei_chong.h"

#include "account/model/charge_component.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

constexpr size_t kTiers = 3;
constexpr std::array<std::string_view, 3> kStates{"BuyBtn", "HasBuy", "LockState"};

constexpr const char* kRules =
    "活动规则\n"
    "1.惊喜连充活动分为18 / 88 / 168三个档位，每档可购买3次，购买完前一档方可开启下次购买资格。\n"
    "2.每档礼包每日可购买3次，多次购买可获得超值返利，活动每日重置。";

// The cells are named by item id. An item that has none is not shown.
void ShowContents(Node cells, const Charge& pack) {
  const auto show = [cells](int64_t itemId, int64_t count) {
    if (const Node cell = cells.TryFind(ToText(itemId))) {
      cell.Show();
      cell.Find<Text>("Text")->SetText("x" + WholeWan(count, kWan + 1));
    }
  };
  // The slots serve every tier, so cells that an earlier pack showed must go before this one's are
  // chosen.
  std::ranges::for_each(cells.Children(), &Node::Hide);
  show(ItemIdType::Gold, pack.gold);
  for (const std::vector<int64_t>& item : pack.Items()) {
    show(item[0], item[1]);
  }
}

}  // namespace

void Window_LeiChong::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  ShowsRulesOnTap(BtnHelp, kRules);
  for (size_t tier = 0; tier < kTiers; ++tier) {
    OnChosen(TierToggle(tier), &Window_LeiChong::ChooseTier, tier);
  }
  Listen(&Window_LeiChong::OnGetUserChargeDetails);
}

void Window_LeiChong::Open() {
  AWindow::Open();
  ChargeComponent::GetUserChargeDetails();
  TierToggle(0)->SetOn(true);
}

void Window_LeiChong::OnGetUserChargeDetails(const Actor_GetUserChargeDetails& details) {
  UserChargeDetails = details;
  ReflushLeiChongData();
}

void Window_LeiChong::ChooseTier(size_t tier) {
  priceType = tier;
  ReflushLeiChongData();
}

void Window_LeiChong::ReflushLeiChongData() {
  const std::vector<Node> slots = NumberedChildren(PriceRewardsTrans);
  // Done before the checks below, so that a tier without details or packs shows empty slots
  // instead of those of the tier before.
  std::ranges::for_each(slots, &Node::Hide);
  const Ref<ChargeComponent> catalogue = ChargeComponent::Instance();
  if (!UserChargeDetails || priceType >= catalogue->LeiChongGiftChargeIds.size()) {
    return;
  }
  const std::vector<int32_t>& ids = catalogue->LeiChongGiftChargeIds[priceType];
  // The slot after the last bought one seen so far. If only the first of three packs is bought, it
  // becomes 1 at slot 0; slot 1 then matches it and shows BuyBtn, while slot 2 shows LockState.
  size_t nextToBuy = 0;
  for (size_t i = 0; i < std::min(slots.size(), ids.size()); ++i) {
    const Optional<Charge> pack = catalogue->GetChargeByGoodId(ids[i]);
    if (!pack) {
      continue;
    }
    const Node slot = slots[i];
    const bool isBought = Contains(UserChargeDetails->DayBuyChargeGoods, pack->ChargeId);
    nextToBuy = isBought ? i + 1 : nextToBuy;
    slot.Show();
    ShowContents(slot.Find("Items"), *pack);
    ShowOnly(slot, isBought ? "HasBuy" : i == nextToBuy ? "BuyBtn" : "LockState", kStates);
    slot.Find<Text>("BuyBtn/Text")->SetText(Format("{0}元购买", Saturate<int64_t>(pack->price)));
    // The index from 0 equals the number of packs before this slot, so the third slot asks for 2
    // purchases.
    slot.Find<Text>("LockState/Text")->SetText(Format("购买{0}次后开放", i));
    OnTap(slot.Find<Button>("BuyBtn"), &CheckOut, pack->ChargeId, UILayer::Top);
  }
}

// The toggles are named from 1 and tiers count from 0: tier 0 is "Toggle1".
Ref<Toggle> Window_LeiChong::TierToggle(size_t tier) const {
  return MenuTrans.Find<Toggle>(Format("Toggle{0}", tier + 1));
}

}  // namespace Tavrel::UI

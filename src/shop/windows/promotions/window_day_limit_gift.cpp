#include "shop/windows/promotions/window_day_limit_gift.h"

#include "account/model/charge_component.h"
#include "activities/model/novice_component.h"
#include "core/text/date_time.h"

namespace ZoHotfix {
namespace {

struct Card {
  int itemId;
  std::string_view label;
};

constexpr Card kCards[] = {
    {ItemIdType::FrenzyCard, "狂暴卡x{0}"},
    {ItemIdType::FreezeCard, "冰冻卡x{0}"},
    {ItemIdType::BossToken, "齐射卡x{0}"},
};

}  // namespace

void Window_DayLimitGift::Init() {
  OnTap(BtnClose, &Window_DayLimitGift::Leave);
  OnTap(BuyButton, [this] { CheckOut(ShowChargeId); });
}

void Window_DayLimitGift::Open() {
  AWindow::Open();
  const Ref<ChargeComponent> catalogue = ChargeComponent::Instance();
  ShowChargeId = catalogue->DayLimitGiftChargeId();
  if (const Optional<Charge> gift = catalogue->GetChargeByGoodId(ShowChargeId)) {
    ShowGift(*gift);
    WhileOpen(OnTimeShow());
  } else {
    Close();
  }
}

void Window_DayLimitGift::ShowGift(const Charge& gift) {
  const RewardMap items = MergeRewards(gift.Items());
  for (const auto& [itemId, label] : kCards) {
    const Node cell = Find("Items").Find(ToText(itemId));
    const int64_t* count = items.TryGet(itemId);
    cell.SetActive(count != nullptr);
    if (count) {
      cell.Find<Text>("Value")->SetText(Format(label, *count));
    }
  }
  GoldText->SetText(Format("金币x{0}", gift.gold));
  BuyButtonText->SetText(Format("{0}元 限时抢购", gift.price));
}

// The first attempt in a run of the client is questioned.
void Window_DayLimitGift::Leave() {
  int& attempts = ChargeComponent::Instance()->DayLimitShowCount;
  if (attempts != 0) {
    Close();
    return;
  }
  ++attempts;
  NoviceComponent::Instance()->FirPoputUpQueue.clear();
  OpenWindow(WinEnum::Win_Popout, WinMsg::CloseDayLimitGift, "1");
}

Routine Window_DayLimitGift::OnTimeShow() {
  while (true) {
    const DateTime now = DateTime::Now();
    TimeText->SetText(DurationInWords((now.Date() + TimeSpan::FromDays(1) - now).TotalSeconds()));
    co_await Seconds(1);
  }
}

}  // namespace ZoHotfix

/*
 * Shows the bank's savings, its limit and the player's VIP progress, then offers the purchase if
 * one is left today. The catalogue in ChargeComponent supplies both the pearl price and the VIP
 * levels. With no purchase left, the button stays tappable but only shows a tip.
 */
#include "shop/windows/welfare/piggy_bank_panel.h"

#include "account/model/charge_component.h"
#include "proto/game/welfare.h"

namespace ZoHotfix {

void PiggyBankPanel::Init() {
  OpensOnTap(Find<Button>("ChargeBtn"), WinEnum::Win_Shop);
  Listen(&PiggyBankPanel::ShowPigUI);
}

void PiggyBankPanel::ShowPigUI(const Actor_GetUserCunQianBoxInfo& bank) {
  gold->SetText(ToText(bank.Gold));
  capacity->SetText(Format("当前VIP存储上限：<color=yellow>{0}</color>", bank.LimitGold));
  ShowVipProgress(bank.TotalCharge);

  if (bank.TodayCanBuyCount < 1) {
    smashesLeft->SetText("提升VIP等级可以解锁更多次数");
    ShowPlainLabel(buy, "售罄", "Price");
    OnTap(buy, &ShowTips, "明日再来哦！");
    return;
  }
  smashesLeft->SetText(Format("今日可砸 {0} 次", bank.TodayCanBuyCount));
  const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(bank.GoodId);
  // A good missing from the catalogue leaves the price blank.
  ShowPearlPrice(buy, good ? ToText(good->PearlPrice()) : "", "Price");
  OnTap(buy, &BuyWithPearls, bank.GoodId);
}

void PiggyBankPanel::ShowVipProgress(int32_t totalCharge) {
  const Ref<ChargeComponent> catalogue = ChargeComponent::Instance();
  const int64_t level = catalogue->GetVipLevel(totalCharge);
  // The goal is the entry one level above the current one. When there is none, the slider is set
  // to 1, which also avoids reading a price that does not exist.
  const Optional<VipData> next = FindFirst(catalogue->VipDataList, &VipData::Level, level + 1);
  vipLevel->SetText(Format("VIP {0}", level));
  progress->SetValue(next ? ShareOf(totalCharge, next->Price) : 1);
  progressText->SetText(Format("{0}/{1}", totalCharge, next ? next->Price : 0));
}

}  // namespace ZoHotfix

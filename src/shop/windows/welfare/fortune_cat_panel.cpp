/*
 * Shows the cat in one of three states, not activated, ready to claim or cooling down, with a
 * label and an action for the one button in each. A successful claim shows the gold received and
 * asks for the data again. The next state is thus taken from the answer and not worked out here.
 */
#include "shop/windows/welfare/fortune_cat_panel.h"

#include "account/model/charge_component.h"
#include "core/text/date_time.h"
#include "proto/game/welfare.h"

namespace ZoHotfix {
namespace {

constexpr const char* kRules =
    "1、招财猫每20小时可领取一次。\n"
    "2、累计充值1元即可激活招财猫，每次可领取20000能量。\n"
    "3、每多充值10元升级一次，每升级一次可多领取20000能量，封顶120万能量。\n"
    "4、领取能量招财值清零。\n"
    "5、招财值可通过充值或者游戏行为来获得。";

}  // namespace

void FortuneCatPanel::Init() {
  ShowsRulesOnTap(Find<Button>("HelpButton"), kRules);
  Listen(&FortuneCatPanel::ShowCatUI);
  ListenForSuccess(&FortuneCatPanel::OnClaimed);
}

void FortuneCatPanel::ShowCatUI(const Actor_GetUserZhaoCaiInfo& cat) {
  score->SetText(ToText(cat.BuyState ? cat.ZhaoCaiValue : 0));
  gold->SetText(ToText(cat.Gold));
  // Activation is tested first: until BuyState is set, CanGet and the remaining time play no part.
  if (!cat.BuyState) {
    cost->SetText("");
    ShowPearlPrice(buy, "10激活");
    OnTap(buy, &BuyWithPearls, ChargeComponent::Newer1YuanChargeId);
  } else if (cat.CanGet) {
    cost->SetText(Format("领取需消耗 {0} 招财值", cat.CostZhaoCaiValue));
    ShowPlainLabel(buy, "领取");
    OnTap(buy, [] { Send(Actor_GetZhaoCaiReward{}); });
  } else {
    cost->SetText(DurationInWords(cat.GetSurplusTime, WholeDays::Dropped) + "后可领取");
    ShowPlainLabel(buy, "冷却中");
    // During the cooldown a tap must not repeat the claim bound by the previous state.
    buy->OnClick.Clear();
  }
}

void FortuneCatPanel::OnClaimed(const Actor_GetZhaoCaiReward& answer) {
  ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, answer.Gold);
  Send(Actor_GetUserZhaoCaiInfo{});
}

}  // namespace ZoHotfix

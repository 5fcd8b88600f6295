#include "shop/windows/promotions/window_charge_chou.h"

#include "account/model/charge_component.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

constexpr const char* kRules =
    "<color=yellow>1.每次充值即可获得1次夺取金矿候选位的资格，"
    "且立即获得对应矿区的金币奖励，不同矿区奖励不同；\n"
    "2.夺取金矿候选位的资格，可进行一次挖矿，瓜分金矿内的金币 / 红钻；\n"
    "3.每次开采可获得矿区内金币/红钻奖励，最多可以获得所有的奖励，最少可以获得10%奖励</color>";

// Cut off after two decimals.
float AsPercent(double share) {
  return static_cast<float>(Saturate<int64_t>(share * 10'000)) / 100;
}

}  // namespace

void Window_ChargeChou::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  ShowsRulesOnTap(BtnHelp, kRules);
  for (int type = 1; const Node tab : NumberedChildren(MenuTrans, "Toggle{0}")) {
    OnChosen(tab.Get<Toggle>(), &Window_ChargeChou::ChooseMine, type++);
  }
  Listen(&Window_ChargeChou::OnGetChargeChouData);
  ListenForSuccess(&Window_ChargeChou::OnChargeChouAction);
}

void Window_ChargeChou::Open() {
  AWindow::Open();
  Send(Actor_GetChargeChouData{});
}

void Window_ChargeChou::OnGetChargeChouData(const Actor_GetChargeChouData& data) {
  currentChargeChouDatas = data.ChouDatas;
  SetShowData();
}

void Window_ChargeChou::ChooseMine(int type) {
  currentSelectType = type;
  SetShowData();
}

void Window_ChargeChou::SetShowData() {
  Log::Info("当前选择的对象：{0}", currentSelectType);
  const auto mine = FindFirst(currentChargeChouDatas, &ChargeChouData::Type, currentSelectType);
  if (!mine) {
    return;
  }
  const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(mine->GoodId);
  if (!good) {
    return;
  }
  ShowPool(*mine);
  if (mine->CanOpenCount != 0) {
    TipsText->SetText("天灵地灵福缘天至");
    buyLabel->SetText("马上开采");
    OnTap(BtnBuy, [this] { Send(Actor_ChargeChouAction{.Type = currentSelectType}); });
  } else {
    TipsText->SetText(Format("立赠<size=32>{0}</size>金币", WholeWan(good->gold, kAlwaysInWan)));
    buyLabel->SetText(Format("{0}元占位", good->price));
    OnTap(BtnBuy, &CheckOut, good->ChargeId, UILayer::Center);
  }
}

void Window_ChargeChou::ShowPool(const ChargeChouData& mine) {
  const bool isGold = mine.RewardType == ItemIdType::Gold;
  if (isGold || mine.RewardType == ItemIdType::RedJewel) {
    ShowPile(RewardImageType, isGold ? "j6" : "z6");
    RewardValueText->SetText(
        Format("{0} / {1} {2}", FixedWan(mine.CurrentRewardNum, 1, kAlwaysInWan, "W"),
               FixedWan(mine.RewardNum, 1, kAlwaysInWan, "W"), CurrencyName(mine.RewardType)));
  }
}

void Window_ChargeChou::OnChargeChouAction(const Actor_ChargeChouAction& dig) {
  if (dig.Gold > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, dig.Gold);
  }
  if (dig.RedDiamond > 0) {
    ItemGetComponent::Instance()->ShowItemGet(ItemIdType::RedJewel, dig.RedDiamond);
  }
  ShowTips(Format("恭喜获得矿池的{0}%的奖励！", AsPercent(dig.Percent)));
  Send(Actor_GetChargeChouData{});
}

}  // namespace Tavrel::UI

#include "shop/windows/promotions/window_dian_shi_cheng_jin.h"

#include "core/helpers/random_helper.h"
#include "shell/settings/local_settings.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr std::array kPrices{6, 28, 88, 168, 288, 358};
constexpr std::array kBonuses{25,  30,  35,  40,  50,  60,  70,  80,  90,  100, 105, 110,
                              115, 120, 130, 140, 150, 180, 200, 250, 300, 350, 400};
constexpr int kSpinSteps = 30;
// Each step lasts this much longer than the one before.
constexpr double kSlowingSeconds = 0.005;
constexpr float kSpinVolume = 0.2f;
constexpr size_t kResultCell = 1;

// The customer service's number follows.
constexpr const char* kRules =
    "1.点击【点石成金】按钮可获得价格与赠送的加成比例，最高可加送500%；\n"
    "2.每次【点石成金】都有概率触发超值的加成比例；\n"
    "3.活动加成比例维持到次日零点，每日首次【点石成金】免费，后续则需要消耗红钻，"
    "本活动每日限购3次，完成支付金币直接到账，同时会发送邮件告知您；\n"
    "4.活动问题可联系客服QQ：";

// No value shows twice. Without a result the middle cell is as random as the others.
void ShowReel(Node reel, std::span<const int> table, std::optional<int> result,
              std::string_view pattern) {
  std::vector<int> left(table.begin(), table.end());
  std::erase(left, result);
  const auto draw = [&left] {
    const auto drawn = left.begin() + RandomHelper::RandomNumber(0, static_cast<int>(left.size()));
    const int value = *drawn;
    left.erase(drawn);
    return value;
  };
  for (size_t i = 0; const Node cell : reel.Children()) {
    cell.Find<Text>("Text")->SetText(
        Format(pattern, i++ == kResultCell && result ? *result : draw()));
  }
}

int BadgeFor(int percent) {
  return percent <= 50 ? 1 : percent <= 100 ? 2 : 3;
}

}  // namespace

void Window_DianShiChengJin::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  const std::vector<std::string>& contacts = LocalSettings::Get().ServiceQQ;
  ShowsRulesOnTap(BtnHelp, kRules + (contacts.empty() ? "" : contacts.front()));
  OnTap(rollButton, [this] {
    if (IsReady()) {
      Send(Actor_DianShiChengJinDataRefresh{});
    }
  });
  OnTap(BuyButton, [this] {
    if (IsReady()) {
      CheckOut(dianShiChengJinData->ChargeId);
    }
  });
  Listen(&Window_DianShiChengJin::OnGetDianShiChengJinDataResp);
  ListenForSuccess(&Window_DianShiChengJin::DianShiChengJinDataRefreshResp);
}

void Window_DianShiChengJin::Open() {
  AWindow::Open();
  IsInAnimation = false;
  Send(Actor_GetDianShiChengJinData{});
}

void Window_DianShiChengJin::OnGetDianShiChengJinDataResp(
    const Actor_GetDianShiChengJinData& offer) {
  dianShiChengJinData = offer;
  Find<Text>("BuyButton/Text")->SetText(Format("{0}元", offer.FinalPrice));
  Find<Text>("GoldInfo/OldGold")->SetText(ToText(offer.OldGold));
  Find<Text>("GoldInfo/Gold")->SetText(ToText(offer.NewGold));
  Find<Text>("GoldInfo/OldGold/Percent/Label")
      ->SetText(Format("{0}%", int64_t{offer.FinalPercent} + 100));
  Find<Text>("ButtonRandom/Text")->SetText(offer.RefreshCost != 0 ? "2k" : "免费");
  Find<Text>("InfoData/Text")
      ->SetText(Format("今日剩余可购买次数：{0}次", std::max(offer.CanBuyCount, 0)));
  for (int grade = 1; const Node badge : NumberedChildren(Find("AddType"))) {
    badge.SetActive(grade++ == BadgeFor(offer.FinalPercent));
  }
  ShowReels(offer.FinalPrice, offer.FinalPercent);
}

bool Window_DianShiChengJin::IsReady() const {
  if (!dianShiChengJinData) {
    return false;
  }
  if (dianShiChengJinData->CanBuyCount < 1) {
    ShowTips("今日没有购买次数了哦，请明日再来");
    return false;
  }
  if (IsInAnimation) {
    ShowTips("正在点石成金，请稍候");
  }
  return !IsInAnimation;
}

void Window_DianShiChengJin::DianShiChengJinDataRefreshResp(
    const Actor_DianShiChengJinDataRefresh& roll) {
  IsInAnimation = true;
  PlaySound("slot", kSpinVolume);
  spin.Stop();
  spin = Start(OnSetPriceAndPercent(roll.FinalPrice, roll.FinalPercent));
}

Routine Window_DianShiChengJin::OnSetPriceAndPercent(int finalPrice, int finalPercent) {
  for (int step = 1; step <= kSpinSteps; ++step) {
    ShowReels({}, {});
    co_await Seconds(step * kSlowingSeconds);
  }
  ShowReels(finalPrice, finalPercent);
  SoundComponent::Instance()->Stop("Prefabs/Audio/slot");
  IsInAnimation = false;
  Send(Actor_GetDianShiChengJinData{});
}

void Window_DianShiChengJin::ShowReels(std::optional<int> price, std::optional<int> percent) {
  ShowReel(priceReel, kPrices, price, "{0}元");
  ShowReel(percentReel, kBonuses, percent, "{0}%");
}

}  // namespace ZoHotfix

/*
 * Lists the rebate tiers and lets the player claim those that today's charge has reached. Opening
 * the window asks for the data, and the answer sets toDayCharge and fills the list. A claim goes
 * out from a row's button; its answer shows the reward and asks for the data and the bag again, so
 * the rows change when the new data comes.
 */
#include "shop/windows/promotions/window_fan_li.h"

#include "account/model/bag_component.h"
#include "proto/game/charge.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

constexpr std::array<std::string_view, 3> kButtons{"BtnBuy", "BtnGet", "BtnHasGet"};

void ShowTierRewards(Node cells, const ChargeFanLiData& tier) {
  cells.Find("1").SetActive(tier.Gold > 0);
  cells.Find<Text>("1/Image/Text")->SetText(WholeWan(tier.Gold, kAlwaysInWan));
  cells.Find("2").SetActive(tier.RedDiamond > 0);
  // Ten thousand red diamonds are one yuan.
  cells.Find<Text>("2/Image/Text")->SetText(WholeWan(tier.RedDiamond, kAlwaysInWan, "元"));
  ShowRewards({cells.Find("3")}, tier.Items, kRewardCell);
}

}  // namespace

void Window_FanLi::Init() {
  OnTap(BtnClose, [this] { CloseForNextPopup(*this); });
  Listen(&Window_FanLi::OnGetChargeFanLiData);
  ListenForSuccess(&Window_FanLi::OnGetChargeFanLiReward);
}

void Window_FanLi::Open() {
  AWindow::Open();
  Send(Actor_GetChargeFanLiData{});
}

void Window_FanLi::OnGetChargeFanLiData(const Actor_GetChargeFanLiData& data) {
  // Must be set before the list is filled, as FillRow compares it with the price of a tier.
  toDayCharge = data.TodayCharge;
  ShowList(scrollList, data.ChargeFanLiDatas, this, &Window_FanLi::FillRow);
}

void Window_FanLi::FillRow(Node row, const ChargeFanLiData& tier) {
  ShowTierRewards(row.Find("List"), tier);
  row.Find<Text>("Title")->SetText(
      Format("累积充值\n<size=36><color=yellow>{0}</color></size>元", tier.Price));
  // A claimed tier stays claimed whatever the charge is. Otherwise reaching the price exactly is
  // enough: at a charge of 50, the tier of 50 shows BtnGet and the tier of 100 shows BtnBuy.
  ShowOnly(row,
           tier.TodayIsGet            ? "BtnHasGet"
           : toDayCharge < tier.Price ? "BtnBuy"
                                      : "BtnGet",
           kButtons);
  row.Find<Text>("BtnBuy/CurrentV")->SetText(Format("{0} / {1}", toDayCharge, tier.Price));
  OpensOnTap(row.Find<Button>("BtnBuy"), WinEnum::Win_DiscountStore);
  // The id is copied into the handler, since the tap comes long after this call and its reference
  // to the tier have ended.
  OnTap(row.Find<Button>("BtnGet"),
        [id = tier.FanLiId] { Send(Actor_GetChargeFanLiReward{.FanLiId = id}); });
}

void Window_FanLi::OnGetChargeFanLiReward(const Actor_GetChargeFanLiReward& answer) {
  ShowReceived(answer);
  Send(Actor_GetChargeFanLiData{});
  BagComponent::GetBagInfos();
}

}  // namespace Tavrel::UI

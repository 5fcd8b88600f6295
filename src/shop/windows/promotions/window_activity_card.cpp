#include "shop/windows/promotions/window_activity_card.h"

#include "account/model/bag_component.h"
#include "proto/game/charge.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr SlotParts kRewardSlot{
    .name = "Name", .quality = "Quality", .format = [](int64_t count) { return WholeWan(count); }};

bool IsHeld(const ItemInfo& item) {
  return BagComponent::Instance()->GetItemNumByItemId(item.ItemId) != 0;
}

void Claim(int64_t cardId, bool isComplete) {
  if (isComplete) {
    Send(Actor_GetActivityCardReward{.ActivityCardDataId = cardId});
  } else {
    ShowTips("条件不足！无法领取");
  }
}

}  // namespace

void Window_ActivityCard::Init() {
  OnTap(BtnClose, &Window_ActivityCard::Close);
  OnTap(LeftBtn, &Window_ActivityCard::TurnPage, -1);
  OnTap(RightBtn, &Window_ActivityCard::TurnPage, 1);
  Listen(&Window_ActivityCard::OnGetActivityCardData);
  ListenForSuccess(&Window_ActivityCard::OnGetActivityCardReward);
  Listen(Msg::AllBagInfo, &Window_ActivityCard::SetData);
}

void Window_ActivityCard::Open() {
  AWindow::Open();
  Index = 0;
  SetData();
  Send(Actor_GetActivityCardData{});
}

void Window_ActivityCard::OnGetActivityCardData(const Actor_GetActivityCardData& data) {
  CurrentData = data.ActivityCardDataList;
  SetData();
}

void Window_ActivityCard::TurnPage(int by) {
  Index += by;
  SetData();
}

void Window_ActivityCard::SetData() {
  Index = std::max(std::min(Index, MaxIndex()), 0);
  LeftBtn->GetNode().SetActive(Index > 0);
  RightBtn->GetNode().SetActive(Index < MaxIndex());
  InfoTrans.SetActive(!CurrentData.empty());
  GetRewardBtn->GetNode().SetActive(!CurrentData.empty());
  if (CurrentData.empty()) {
    return;
  }

  const ActivityCardData& card = CurrentData[Index];
  const auto hasCount = std::ranges::count_if(card.FocusItems, &IsHeld);
  const bool isComplete = hasCount == std::ssize(card.FocusItems);
  InfoTrans.Find<Text>("Title")->SetText(card.Name);
  ShowSlots(NumberedChildren(InfoTrans.Find("Layout")), card.FocusItems, this,
            &Window_ActivityCard::FillFocusSlot);
  InfoTrans.Find<Text>("Progress")
      ->SetText(Format("进度：{0}/{1}", hasCount, card.FocusItems.size()));
  ShowRewards(NumberedChildren(InfoTrans.Find("Reward"), "Item{0}"), card.Rewards, kRewardSlot);
  GetRewardBtn->GetNode().Find("Gray").SetActive(!isComplete);
  OnTap(GetRewardBtn, &Claim, card.ActivityCardDataId, isComplete);
}

void Window_ActivityCard::FillFocusSlot(Node slot, const ItemInfo& item) {
  ShowItemIcon(slot.Get<Image>(), item.ItemId);
  ShowItemIcon(slot.Find<Image>("Gray"), item.ItemId);
  slot.Find("Gray").SetActive(!IsHeld(item));
}

void Window_ActivityCard::OnGetActivityCardReward(const Actor_GetActivityCardReward& answer) {
  if (!answer.Rewards.empty()) {
    ItemGetComponent::Instance()->ShowItemGet(answer.Rewards);
    BagComponent::GetBagInfos();
  }
}

}  // namespace ZoHotfix

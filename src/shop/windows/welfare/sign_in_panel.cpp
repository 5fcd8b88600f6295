/*
 * Fills seven day boxes from the sign-in data and marks which days are claimed and which comes
 * next. Days one to six show a single reward each, while the seventh has a cell for each of its
 * rewards. A tap sends the claim for that day. Its successful answer moves the marks and puts out
 * the red dot directly, without asking for the sign-in data again.
 */
#include "shop/windows/welfare/sign_in_panel.h"

#include "proto/game/welfare.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/red_dots.h"

namespace ZoHotfix {
namespace {

constexpr int kDays = 7;

std::vector<ItemInfo> RewardsOfDay(const Actor_GetSign& signData, int day) {
  // Days count from 1 and the list from 0, so day 3 reads entry 2. A day beyond the configured
  // list yields no rewards, and its cell is then hidden.
  return day <= std::ssize(signData.SignConfigs) ? signData.SignConfigs[day - 1].ItemRewards
                                                 : std::vector<ItemInfo>();
}

void ShowAmount(Node cell, const ItemInfo& reward) {
  cell.Find<Text>("Text")->SetText(ToText(reward.Num));
  ShowPileOrIcon(cell.Find<Image>("Item"), reward.ItemId);
}

}  // namespace

void SignInPanel::Init() {
  for (int day = 1; day <= kDays; ++day) {
    OnTap(Box(day).Get<Button>(), [day] { Send(Actor_GetSignReward{.Day = day}); });
  }
  Listen(&SignInPanel::ShowSignUI);
  ListenForSuccess(&SignInPanel::RenewSignData);
}

void SignInPanel::ShowSignUI(const Actor_GetSign& signData) {
  // Stops short of day seven, whose box is laid out differently and is filled by ShowLastDay.
  for (int day = 1; day < kDays; ++day) {
    const std::vector<ItemInfo> rewards = RewardsOfDay(signData, day);
    const Node cell = Box(day).Find("Kuang");
    cell.SetActive(!rewards.empty());
    if (!rewards.empty()) {
      cell.Find<Text>("Name")->SetText(Format("第{0}天", day));
      ShowAmount(cell, rewards.front());
    }
  }
  ShowLastDay(RewardsOfDay(signData, kDays));
  ShowMarks(signData.DayCount, signData.IsGet);
  SetRedDot("sign", !signData.IsGet);
}

void SignInPanel::ShowLastDay(const std::vector<ItemInfo>& rewards) {
  Box(kDays).Find<Text>("Name")->SetText("第7天");
  ShowSlots(NumberedChildren(Box(kDays), "Kuang{0}"), rewards, this,
            &SignInPanel::FillLastDaysReward);
}

void SignInPanel::FillLastDaysReward(Node cell, const ItemInfo& reward) {
  ShowAmount(cell, reward);
  cell.Find<Text>("Name")->SetText(reward.ItemId == ItemIdType::Gold       ? "金币"
                                   : reward.ItemId == ItemIdType::RedJewel ? "红钻"
                                                                           : "");
}

void SignInPanel::ShowMarks(int daysSigned, bool isClaimedToday) {
  for (int day = 1; day <= kDays; ++day) {
    // With two days signed, boxes 1 and 2 get the mask. Box 3 gets "Flag" while today's claim is
    // open, or "next" once it is made. With seven signed, no box is next.
    const bool isNext = day - 1 == daysSigned;
    Box(day).Find("maskGet").SetActive(day <= daysSigned);
    Box(day).Find("Flag").SetActive(isNext && !isClaimedToday);
    Box(day).Find("next").SetActive(isNext && isClaimedToday);
  }
}

void SignInPanel::HideMarks() {
  // Walks whatever boxes exist, not the seven days, and leaves the rewards as drawn.
  for (const Node box : BtnDayList.Children()) {
    for (const char* mark : {"maskGet", "Flag", "next"}) {
      box.Find(mark).Hide();
    }
  }
}

void SignInPanel::RenewSignData(const Actor_GetSignReward& signReward) {
  ItemGetComponent::Instance()->ShowItemGet(signReward.SignRewards);
  // After the last day a new cycle begins.
  ShowMarks(signReward.Day < kDays ? signReward.Day : 0, true);
  SetRedDot("sign", false);
}

}  // namespace ZoHotfix

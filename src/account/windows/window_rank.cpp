/*
 * Shows one ranking at a time, by gold or by red diamonds, or a panel of bosses in its place. Open
 * asks the server for the ranks, OnRanks keeps the answer, and OnTab switches between its two
 * lists without asking again. ShowRankUI draws both the list and the player's own row from
 * rankData and isGold.
 */
#include "account/windows/window_rank.h"

#include "account/model/user_component.h"
#include "account/windows/rank_entry.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kShortFrom = 10'000'000;

}  // namespace

void Window_Rank::Init() {
  SelfData.Find("Seat").Hide();
  SelfData.Find("NoSeat").Hide();
  bossPanel = AddPanel<BossRankPanel>("RankBoss");
  Listen(&Window_Rank::OnRanks);
  OnSilentTap(BtnClose, &Window_Rank::Close);
  OnSilentTap(BtnWorldBoss, &Window_Rank::ShowBosses);
  BtnGold->OnChange(this, &Window_Rank::OnTab, true);
  BtnRedDiamond->OnChange(this, &Window_Rank::OnTab, false);
}

void Window_Rank::Open() {
  AWindow::Open();
  BtnGold->SetOn(true);
  Send(Actor_GetRank{});
}

void Window_Rank::OnRanks(const Actor_GetRank& ranks) {
  rankData = ranks;
  ShowRankUI();
}

void Window_Rank::OnTab(bool isGoldTab, bool isOn) {
  // The toggle that goes off hides the list and the one that goes on shows it again, so the off
  // event has to come first.
  RankList->GetNode().SetActive(isOn);
  SelfData.SetActive(isOn);
  if (isOn) {
    bossPanel->Hide();
    bossTabLight.Hide();
    isGold = isGoldTab;
    ShowRankUI();
  }
}

// Both tabs go off, so that a tap on either leads back.
void Window_Rank::ShowBosses() {
  BtnGold->SetOn(false);
  BtnRedDiamond->SetOn(false);
  bossTabLight.Show();
  bossPanel->Show();
}

void Window_Rank::ShowRankUI() {
  // A tab can be chosen before the ranks have come; OnRanks draws them later.
  if (!rankData) {
    return;
  }
  ShowList(RankList, isGold ? rankData->Gold : rankData->RedDiamond, this, &Window_Rank::FillRow);

  const int place = isGold ? rankData->SelfGoldIndex : rankData->SelfRedDiamondIndex;
  // Place 0 means that the player is not ranked.
  SelfData.Find("Seat").SetActive(place != 0);
  SelfData.Find("NoSeat").SetActive(place == 0);
  ShowPlace(SelfData, place);
  ShowItemIcon(SelfData.Find<Image>("Item"), isGold ? ItemIdType::Gold : ItemIdType::RedJewel);
  const Optional<User>& user = UserComponent::Instance()->User;
  ShowRanked(SelfData,
             {.UserName = rankData->SelfName,
              .Photo = user ? user->Icon : "",
              .CurrencyAmount = isGold ? rankData->SelfGoldAmount : rankData->SelfRedDiamondAmount},
             kShortFrom);
}

void Window_Rank::FillRow(Node row, const RankData& entry) {
  const bool isKnown =
      entry.CurrencyType == ItemIdType::Gold || entry.CurrencyType == ItemIdType::RedJewel;
  // A recycled row must not go on showing somebody else.
  for (const Node part : row.Children()) {
    part.SetActive(isKnown);
  }
  if (isKnown) {
    // The loop above has switched on both marks, so this must follow it; at Index 3 both go off.
    row.Find("1").SetActive(entry.Index == 1);
    row.Find("2").SetActive(entry.Index == 2);
    ShowPlace(row, entry.Index);
    ShowItemIcon(row.Find<Image>("Item"), entry.CurrencyType);
    ShowRanked(row, entry, kShortFrom);
  }
}

}  // namespace ZoHotfix

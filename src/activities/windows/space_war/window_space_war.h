// The betting table at which a banker plays against four positions. The server runs its phases.
#pragma once

#include "activities/windows/space_war/table_places.h"
#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_SpaceWar : public AWindow {
 public:
  void Open() override;

 private:
  // The server may name others.
  enum Phase : int { kRest, kBetting, kDealing, kSettlement };
  static constexpr int kPositionCount = 4;

  void Init() override;
  void Leave();
  void Bet(int number);

  void OnEnterSpaceWar(const Actor_EnterSpaceWar& answer);
  void OnSpaceWarStateChange(const Actor_SpaceWarStateChange& change);
  void OnSpaceWarBetAction(const Actor_SpaceWarBetAction& bet);
  void TakeTable(const auto& message);
  void RestoreBets();
  void CountOwnBet(int number, Stake stake);
  void ShowOwnResult(Stake paid);
  Routine OnSecondTick();

  void OnStateChange();
  void OnReadyAction();
  void OnBetAction();
  Routine OnDealAction();
  Routine OnSettlementAction();
  Routine PayOut(int number, bool hasWon);
  // Empty for a coin that stays where it is.
  Node WinnerOf(bool isGold, int number, bool hasWon) const;

  SpaceWardPostionData BetsOn(int number) const;

  Bound<Button> closeBtn{this, "CloseBtn"};
  Bound<Button> HelpInfoBtn{this, "HelpInfoBtn"};
  Bound<Button> HelpInfoCloseBtn{this, "HelpInfo/CloseBtn"};
  Bound<Node> HelpInfoPanel{this, "HelpInfo"};
  Bound<Text> txtGoldCoin{this, "HeadInfo/GoldCoinButton/num"};
  Bound<Text> txtRedDiamond{this, "HeadInfo/RedDiamondButton/num"};
  Bound<Text> txtTipsInfo{this, "ActionPanel/Tips"};
  Bound<Node> MainPersonTrans{this, "MainPersonPanel/Data"};
  Bound<Node> OnlineCountTrans{this, "OnlineCount"};
  Bound<Node> GameResultTrans{this, "Result"};
  Bound<Image> MainHeadTrans{this, "MainPersonPanel/Data/headImg"};
  Bound<Image> LeftHeadTrans{this, "HeadInfo/headImg"};
  Bound<Text> LeftNameTrans{this, "HeadInfo/nickName"};

  Ref<ChipPicker> chips;
  Ref<TableHand> banker;
  // By number, from 1.
  std::map<int, Ref<TablePosition>> positions;

  int GameState = kRest;
  // Milliseconds left in the phase.
  int WaitTime = 0;
  // The banker, then the positions.
  std::vector<SpaceWardPostionData> spaceWardData;
  // The player's bets of this game, by position.
  std::map<int, Stake> myBets;
};

}  // namespace Tavrel::UI

// The five-card draw game, in one, ten or fifty hands at once. The server decides every card.
#pragma once

#include "activities/windows/draw_game/draw_table.h"
#include "activities/windows/draw_game/stake_picker.h"
#include "ui/widgets/marquee.h"

namespace Tavrel::UI {

class Window_RichGame : public AWindow {
 public:
  void Open() override;
  void Close() override;

 private:
  enum class Stage {
    // Closed, or waiting for the configuration.
    Away,
    Ready,
    StartSent,
    Playing,
    // The finished game's cards are still on the table.
    Ended,
  };
  enum class Buttons { None, Start, ChangeAndCollect };

  void Init() override;
  void ShowRulesOnce();
  void Leave();
  void Enter(Stage next, Buttons buttons);
  void ShowButtons(Buttons buttons);
  void LayTable();
  void StartGame();
  void Collect();

  void OnRichGameDataGet(const Actor_RichGameDataGet& configuration);
  void OnRichGameStart(const Actor_RichGameStart& deal);
  void OnRichGameLockCard(const Actor_RichGameLockCard& hold);
  void OnRichGameReGetCard(const Actor_RichGameReGetCard& redraw);
  void OnRichGameGetReward(const Actor_RichGameGetReward& reward);
  void OnGlobalMessage(const Actor_GlobalMessage& message);

  Routine OnWashCardAnima();
  Routine PlayOpenAnimation(int64_t gold, int64_t redDiamond);
  std::string Summary() const;
  CardList OwnHand() const { return hands.empty() ? CardList{} : hands.front(); }

  Bound<Button> closeBtn{this, "CloseBtn"};
  Bound<Button> HelpInfoBtn{this, "HelpInfoBtn"};
  Bound<Node> HelpInfoPanel{this, "HelpInfo"};
  Bound<Button> HelpInfoCloseBtn{this, "HelpInfo/CloseBtn"};
  Bound<Text> TipsRichGame{this, "ActionPanel/SelfCardPanel/Tips"};
  Bound<Button> StartGameButton{this, "ActionPanel/StartBtn"};
  Bound<Button> ChangeCardButton{this, "ActionPanel/ChangeBtn"};
  Bound<Button> GetRewardButton{this, "ActionPanel/GetRewardBtn"};
  Bound<Node> FinalRewardButton{this, "ActionPanel/FinalRewardBtn"};
  Bound<Text> txtGoldCoin{this, "Down/Gold/Num"};
  Bound<Text> txtRedDiamond{this, "Down/RedDiamond/Num"};

  Ref<StakePicker> stake;
  Ref<DrawTable> table;
  Ref<Marquee> marquee;

  Stage stage = Stage::Away;
  // By hand class, in tenths of a stake.
  std::vector<int32_t> payouts;
  // As dealt, or as redrawn; the player's own comes first.
  std::vector<CardList> hands;
  bool hasRedrawn = false;
};

}  // namespace Tavrel::UI

// The cornucopia: each knock raises the score or bursts the bowl, until the player cashes in.
// Close alone pays nothing, and leaves automatic fire off and the clock running.
#pragma once

#include "battle/windows/bonus_window.h"
#include "engine/motion/animator.h"

namespace Tavrel::UI {

class Window_JuBaoPen : public BonusWindow {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void showData(const Actor_JuBaoPenDeath* start);
  void ShowOdds(int score, int failRate);
  void GetNewScore();
  void JuBaoPenNewScoreResult(const Actor_JuBaoPenReward& answer);
  void GetReward();
  void OnTimeUp() override;
  void ShowClose();

  Bound<Text> CurrentScore{this, "Score"};
  Bound<Text> FailRate{this, "Fail"};
  Bound<Button> getScoreBtn{this, "GetScore"};
  Bound<Button> GetRewardBtn{this, "GetReward"};
  Bound<Animator> JBPAnim{this, "JBP"};

  int currentScore = 0;
};

}  // namespace Tavrel::UI

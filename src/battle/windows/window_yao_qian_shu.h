// The money tree: each shake rolls one digit of a three-digit multiplier, the ones first.
#pragma once

#include <array>

#include "battle/windows/bonus_window.h"
#include "engine/motion/animator.h"

namespace Tavrel::UI {

class Window_YaoQianShu : public BonusWindow {
 public:
  void RegisterActions() override;
  void Open() override;
  // Pays the whole multiplier, however much of it has been revealed.
  void Close() override;

 private:
  static constexpr int kDigitCount = 3;

  void Init() override;
  void showData(const Actor_YaoQianShuReward* reward);
  void ShowToScore();
  Routine RollDigit(Ref<Text> reel, int digit);

  Bound<Button> getBtn{this, "GetBtn"};
  Bound<Button> getScoreBtn{this, "getScoreBtn"};
  Bound<Node> scoreList{this, "ScoreList"};
  Bound<Node> prompt{this, "prompt"};
  Bound<Animator> YQSAnim{this, "YQS"};

  // The hundreds first. Those that the server leaves out are 0.
  std::array<int, kDigitCount> digits{};
  // Of shakes.
  int Count = 0;
};

}  // namespace Tavrel::UI

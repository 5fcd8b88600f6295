/*
 * Rolls out a multiplier that the server has already sent, one digit for each shake. showData
 * stores the digits, ShowToScore starts a reel for the next place, and Close puts the digits
 * together and pays them.
 */
#include "battle/windows/window_yao_qian_shu.h"

#include "engine/motion/tween.h"
#include "proto/game/battle.h"

namespace Tavrel::UI {
namespace {

constexpr int kTopDigit = 9;
constexpr int kFastSteps = 30;
constexpr int kMostSlowSteps = 20;
constexpr double kStepSeconds = 0.03;
constexpr double kSecondsWhenComplete = 1;
constexpr float kPromptDegrees = 10;

// 9, 8 ... 1, 0, 8, 7 ...
int DigitAfter(int shown) {
  // 9 gives 8 and 1 gives 0, but 0 is taken as 9 and gives 8, so 9 appears only at the start of a
  // roll.
  return (shown < 1 ? kTopDigit : shown) - 1;
}

}  // namespace

void Window_YaoQianShu::RegisterActions() {
  Handle(WinMsg::YaoQianShu, &Window_YaoQianShu::showData);
}

void Window_YaoQianShu::Init() {
  OnSilentTap(getBtn, &Window_YaoQianShu::Close);
  OnSilentTap(getScoreBtn, &Window_YaoQianShu::ShowToScore);
}

void Window_YaoQianShu::Open() {
  BonusWindow::Open();
  Count = 0;
  digits = {};
  for (const Node reel : scoreList.Children()) {
    reel.Get<Text>()->SetText("?");
  }
  prompt.SetRotation(0);
  Tween::ShakeRotation(prompt, kPromptDegrees, 1, {.fadesOut = false}).Loops(kForever);
}

void Window_YaoQianShu::showData(const Actor_YaoQianShuReward* reward) {
  if (!reward) {
    Close();
    return;
  }
  // Copies no more than both sides hold. A list of 4 and 2 leaves the last place at 0 and pays
  // 420.
  std::copy_n(reward->ScoreList.begin(), std::min(reward->ScoreList.size(), digits.size()),
              digits.begin());
  StartGame(reward->CountDown);
}

void Window_YaoQianShu::ShowToScore() {
  if (Count == kDigitCount) {
    Close();
    return;
  }
  // The first shake gives place 2, the ones, then come 1 and 0.
  const int place = kDigitCount - ++Count;
  YQSAnim->Play("dian", Loop::Once);
  PlayKnock();
  WhileOpen(RollDigit(scoreList.Find<Text>(ToText(place)), digits[place]));
}

Routine Window_YaoQianShu::RollDigit(Ref<Text> reel, int digit) {
  int shown = kTopDigit;
  reel->SetText(ToText(shown));
  for (int step = 1; step <= kFastSteps + kMostSlowSteps; ++step) {
    // Steps up to 31 take 0.03 seconds each, step 32 takes 0.06 and step 50 takes 0.6.
    const int slowness = step - kFastSteps;
    co_await Seconds(kStepSeconds * std::max(slowness, 1));
    shown = DigitAfter(shown);
    reel->SetText(ToText(shown));
    if (slowness > 0 && shown == digit) {
      break;
    }
  }
  // Needed for a 9, which the roll never meets again and so runs through all 50 steps.
  reel->SetText(ToText(digit));
  if (Count == kDigitCount) {
    After(kSecondsWhenComplete, &Window_YaoQianShu::Close);
  }
}

void Window_YaoQianShu::Close() {
  // Reels that end after the third shake each set a delayed Close, and the button can come first.
  // Only one of them pays.
  if (!IsOpen()) {
    return;
  }
  AWindow::Close();
  StopClock();
  Tween::KillAll(prompt);
  int64_t multiplier = 0;
  for (const int digit : digits) {
    // Digits 3, 0 and 7 go 3, 30, 307.
    multiplier = multiplier * 10 + digit;
  }
  PayOut(multiplier);
}

}  // namespace Tavrel::UI

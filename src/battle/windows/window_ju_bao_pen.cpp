/*
 * Runs a game of raising the stakes in which the server settles each knock. A knock sends an empty
 * request, and the answer brings a new score and odds, a burst or the end. Cashing in and running
 * out of time both pay through ShowClose, using the last score shown.
 */
#include "battle/windows/window_ju_bao_pen.h"

#include "proto/game/battle.h"

namespace Tavrel::UI {
namespace {

constexpr float kFirstScale = 0.3f;
constexpr float kGrowthPerKnock = 0.02f;
constexpr double kSecondsAfterEnd = 1;

}  // namespace

void Window_JuBaoPen::RegisterActions() {
  Handle(WinMsg::JuBaoPen, &Window_JuBaoPen::showData);
}

void Window_JuBaoPen::Init() {
  OnSilentTap(getScoreBtn, &Window_JuBaoPen::GetNewScore);
  OnSilentTap(GetRewardBtn, &Window_JuBaoPen::GetReward);
  Listen(&Window_JuBaoPen::JuBaoPenNewScoreResult);
}

void Window_JuBaoPen::Open() {
  BonusWindow::Open();
  // Undoes the growth of the last game: five good knocks take the bowl from 0.3 to 0.4.
  JBPAnim->GetNode().SetScale(kFirstScale);
  JBPAnim->Reset();
}

void Window_JuBaoPen::showData(const Actor_JuBaoPenDeath* start) {
  if (!start) {
    Close();
    return;
  }
  ShowOdds(start->Score, start->FailRate);
  StartGame(start->CountDown);
}

void Window_JuBaoPen::ShowOdds(int score, int failRate) {
  currentScore = score;
  CurrentScore->SetText(ToText(score));
  FailRate->SetText(Format("{0}%", failRate));
}

void Window_JuBaoPen::GetNewScore() {
  JBPAnim->Play("dian", Loop::Forever);
  PlayKnock();
  Send(Actor_JuBaoPenReward{});
}

void Window_JuBaoPen::JuBaoPenNewScoreResult(const Actor_JuBaoPenReward& answer) {
  if (TipIfRefused(answer)) {
    Close();
    return;
  }
  // Over with a score of 0 is the burst, so it closes without paying.
  if (answer.IsOver && answer.Score == 0) {
    ShowTips("很遗憾！聚宝盆点爆了！");
    Close();
    return;
  }
  ShowOdds(answer.Score, answer.FailRate);
  if (!answer.IsOver) {
    const Node bowl = JBPAnim->GetNode();
    bowl.SetScale(bowl.Scale().x + kGrowthPerKnock);
  } else if (IsOpen()) {
    After(kSecondsAfterEnd, &Window_JuBaoPen::Close);
  }
}

void Window_JuBaoPen::GetReward() {
  Send(Actor_JuBaoPenReward{.IsOver = true, .Score = currentScore});
  ShowClose();
}

void Window_JuBaoPen::OnTimeUp() {
  if (!IsAbandoned()) {
    Send(Actor_JuBaoPenReward{.IsOver = true});
    ShowClose();
  }
}

void Window_JuBaoPen::ShowClose() {
  // Pays once: a second call finds the window closed.
  if (IsOpen()) {
    Close();
    StopClock();
    PayOut(currentScore);
  }
}

}  // namespace Tavrel::UI

/*
 * Lets the player open a chest, although the multiplier is already known when the game starts. A
 * pick only plays the reveal and sets a delayed Close, and it is Close that stops the clock and
 * pays.
 */
#include "battle/windows/window_treasure.h"

#include "engine/motion/animator.h"
#include "proto/game/battle.h"

namespace Tavrel::UI {
namespace {

constexpr double kSecondsOfReveal = 2;

}  // namespace

void Window_Treasure::RegisterActions() {
  Handle(WinMsg::Treasure, &Window_Treasure::showData);
}

void Window_Treasure::Init() {
  for (const Node chest : ScoreBtnList.Children()) {
    OnSilentTap(chest.Get<Button>(), &Window_Treasure::ShowScore, chest);
  }
  // Taking the reward without choosing counts as picking chest 1.
  OnSilentTap(GetRewardBtn, &Window_Treasure::ShowScore, ScoreBtnList.Find("1"));
}

void Window_Treasure::Open() {
  BonusWindow::Open();
  ShowScoreView.Hide();
  for (const Node chest : ScoreBtnList.Children()) {
    chest.Get<Animator>()->Play("dian01", Loop::Forever);
  }
}

void Window_Treasure::showData(const Actor_TreasureReward* reward) {
  if (!reward) {
    Close();
    return;
  }
  Level = reward->Score;
  StartGame(reward->CountDown);
}

void Window_Treasure::ShowScore(Node chest) {
  chest.Get<Animator>()->Play("dian02", Loop::Once);
  PlayKnock();
  ShowScoreView.Show();
  ShowScoreView.Find<Text>("Text")->SetText(Format("x{0}倍", Level));
  After(kSecondsOfReveal, &Window_Treasure::Close);
}

void Window_Treasure::Close() {
  // Each tap on a chest sets its own delayed Close, so several may arrive for one game. Only the
  // first gets past this check and pays.
  if (!IsOpen()) {
    return;
  }
  AWindow::Close();
  StopClock();
  if (!IsAbandoned()) {
    Publish(Msg::ReGetUserInfo, std::string());
  }
  PayOut(Level);
}

}  // namespace Tavrel::UI

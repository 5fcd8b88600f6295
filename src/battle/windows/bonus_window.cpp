/*
 * Gives the bonus games a common course: Open resets the clock and pauses automatic fire,
 * StartGame counts down to OnTimeUp, and PayOut resumes fire and shows the prize. What Open notes
 * about the battle and the firing decides how PayOut acts.
 */
#include "battle/windows/bonus_window.h"

#include "battle/field/bonus_planes.h"
#include "battle/field/fire_component.h"
#include "battle/field/touch_fire_component.h"
#include "battle/model/map_helper.h"

namespace Tavrel::UI {

void BonusWindow::Open() {
  AWindow::Open();
  StopClock();
  beganInBattle = IsWindowOpen(WinEnum::Win_Game);
  // Read before the pause is published, so that PayOut resumes only fire that had been on.
  isFighting = TouchFireComponent::Instance()->IsAutoFire;
  if (isFighting) {
    Publish(Msg::AutoAttackChange, false);
  }
}

void BonusWindow::PlayKnock() {
  PlaySound("dianji", 1);
}

void BonusWindow::StartGame(int seconds) {
  FireComponent::Instance()->ClearAllBullet();
  StopClock();
  clock = Start(CountDownTime(seconds));
}

void BonusWindow::StopClock() {
  clock.Stop();
  countDown->SetText("0");
}

Routine BonusWindow::CountDownTime(int seconds) {
  for (; seconds > 0; --seconds) {
    countDown->SetText(ToText(seconds));
    co_await Seconds(1);
  }
  OnTimeUp();
}

bool BonusWindow::IsAbandoned() const {
  return beganInBattle && !IsWindowOpen(WinEnum::Win_Game);
}

void BonusWindow::PayOut(int64_t multiplier) const {
  if (IsAbandoned()) {
    return;
  }
  if (isFighting) {
    Publish(Msg::AutoAttackChange, true);
  }
  if (const auto multiple = MapHelper::GetEquipedCannonMultipleInfo()) {
    // A multiplier of 20 with a level 50 multiple shows 1000.
    const int64_t gold = SaturatingMultiply(multiplier, multiple->Level);
    ShowSpecialGold(gold);
    SendToWindow(WinEnum::Win_Game, WinMsg::ShowScore, ToText(gold));
  }
}

}  // namespace Tavrel::UI

// What the three bonus games share: automatic fire pauses, a clock runs, and the prize is a
// multiplier of the price of a shot. They only show it; the server credits the gold.
#pragma once

#include "ui/widgets/window.h"

namespace Tavrel::UI {

class BonusWindow : public AWindow {
 public:
  void Open() override;

 protected:
  static void PlayKnock();

  // Clears the bullets and counts down to OnTimeUp, in place of an earlier game's count.
  void StartGame(int seconds);
  void StopClock();
  virtual void OnTimeUp() { Close(); }

  // The battle in which the game began has ended under it.
  bool IsAbandoned() const;
  // Resumes automatic fire, and shows and logs the prize.
  void PayOut(int64_t multiplier) const;

 private:
  Routine CountDownTime(int seconds);

  Bound<Text> countDown{this, "CountDown"};

  RoutineHandle clock;
  bool isFighting = false;
  bool beganInBattle = false;
};

}  // namespace Tavrel::UI

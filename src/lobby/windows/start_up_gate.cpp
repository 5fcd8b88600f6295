/*
 * Decides once per login what the player meets first. Preloading and the user record may be ready
 * in either order, so both sides end in RunWhenReady, and the call that finds everything in place
 * does the work. For a minor it starts a routine that keeps its own clock and ends the session
 * when play time is over.
 */
#include "lobby/windows/start_up_gate.h"

#include "activities/model/novice_component.h"
#include "core/text/date_time.h"
#include "ui/screens/navigation.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {
namespace {

constexpr int kFirstGuideStep = 1;
constexpr int kPlayHourOfMinors = 20;
constexpr int kSecondsBetweenChecks = 60;

// True from 20:00 to 20:59 on Friday, Saturday and Sunday. A clock started at 20:30:30 moves on in
// whole minutes, so it first fails at 21:00:30.
bool MinorsMayPlay(DateTime time) {
  const Weekday day = time.DayOfWeek();
  const bool isWeekend =
      day == Weekday::Friday || day == Weekday::Saturday || day == Weekday::Sunday;
  return isWeekend && time.Hour() == kPlayHourOfMinors;
}

// Counts on from the server's time, so that setting the device's clock gains nothing.
Routine OnNoAdultTimeCheck(DateTime time) {
  const int login = UserComponent::Instance()->LoginCount();
  while (MinorsMayPlay(time)) {
    co_await Seconds(kSecondsBetweenChecks);
    time = time + TimeSpan::FromSeconds(kSecondsBetweenChecks);
    // Tested before the time is judged again, so that a routine left from an earlier login ends
    // quietly instead of disposing the session of the next one.
    if (UserComponent::Instance()->LoginCount() != login || IsOnScreen(ScreenViewEnum::Login)) {
      co_return;
    }
  }
  OpenWindow(WinEnum::Win_Popout, WinMsg::FatalMessage, "你已不在可允许游戏时间");
  SessionComponent::Instance()->Session->Dispose();
}

}  // namespace

void StartUpGate::OnPreloaded() {
  isPreloaded = true;
  RunWhenReady();
}

void StartUpGate::RunWhenReady() {
  const Ref<UserComponent> player = UserComponent::Instance();
  // Claim has to stand last. The tests stop at the first that decides, so a call that comes too
  // early does not use up this login's one run.
  if (!isPreloaded || !player->IsGameStart || !player->HasUserOfThisLogin() || !once.Claim()) {
    return;
  }
  const User user = *player->User;
  if (user.IsTodayUser && !NoviceComponent::HasFirstNovieStep()) {
    NoviceComponent::ShowNoviceStep(kFirstGuideStep);
  } else if (!user.IsRealName) {
    player->IsForceRealName = true;
    OpenWindow(WinEnum::Win_RealName);
  } else if (IsMinor(user)) {
    Log::Info("开启未成年计时器");
    Start(OnNoAdultTimeCheck(DateTime::Parse(user.ServerTime).value_or(DateTime::Now())));
  } else {
    NoviceComponent::Instance()->ShowNextFirstPopup();
  }
}

}  // namespace ZoHotfix

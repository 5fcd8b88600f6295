/*
 * Opens the guide window for a step when the user, the stored history and the order of steps allow
 * it, and opens queued popups one at a time. Progress lives in Preferences under keys that contain
 * the user's id, so users on one device do not share it.
 */
#include "activities/model/novice_component.h"

#include "account/model/user_component.h"
#include "core/log.h"
#include "engine/storage/preferences.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

// From here on, steps explain the board and come in any order.
constexpr int kFirstBoardStep = 100;

std::string LastStepKey() {
  return Format("{0}_Novice", UserComponent::Instance()->User->UserId);
}

// For user 42, step 3 is stored as "42_Novice_3" and the last chain step under "42_Novice".
std::string StepKey(int step) {
  return Format("{0}_{1}", LastStepKey(), step);
}

// Steps may be skipped but not returned to: after 3, step 5 may come, and then 4 may not. With
// nothing stored, only step 1 or lower and the board steps pass.
bool IsInTurn(int step) {
  if (step <= 1 || step >= kFirstBoardStep) {
    return true;
  }
  const std::optional<int> last = ParseInt(Preferences::GetText(LastStepKey()));
  return last && *last < step;
}

}  // namespace

void NoviceComponent::ShowNoviceStep(int step) {
  Log::Info("引导：{0}", step);
  const Optional<User>& user = UserComponent::Instance()->User;
  if (!user || !user->IsTodayUser) {
    return;
  }
  if (HasNovieStep(step)) {
    Log::Info("引导：{0}已执行", step);
    return;
  }
  if (!IsInTurn(step)) {
    return;
  }
  OpenWindow(WinEnum::Win_Novice, WinMsg::Novice, ToText(step));
  Preferences::SetText(StepKey(step), "1");
  // Board steps stay out of the stored position, as a 100 there would block the rest of the chain.
  if (step < kFirstBoardStep) {
    Preferences::SetText(LastStepKey(), ToText(step));
  }
}

bool NoviceComponent::HasNovieStep(int step) {
  return UserComponent::Instance()->User && Preferences::Has(StepKey(step));
}

void NoviceComponent::SetStepTargetAndAction(int step, Node target, Action action) {
  if (!TargetOf(step)) {
    Log::Debug("Guide step {0} points at {1}", step, target.Name());
    NoviceSteps[step] = {target, std::move(action)};
  }
}

Node NoviceComponent::TargetOf(int step) const {
  const auto found = NoviceSteps.find(step);
  return found == NoviceSteps.end() ? Node() : found->second.Target;
}

void NoviceComponent::ShowNextFirstPopup() {
  if (!FirPoputUpQueue.empty()) {
    const WinEnum next = FirPoputUpQueue.front();
    // Removed before the window opens, so a call made during OpenWindow gets the following entry.
    FirPoputUpQueue.pop_front();
    OpenWindow(next, UILayer::Center);
  }
}

}  // namespace ZoHotfix

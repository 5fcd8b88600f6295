/*
 * Ties views, clean-ups and routines to the map screen through one shared record that hears of
 * screen changes. Views and clean-ups stay bound from battle to battle, while routines are dropped
 * when one ends.
 */
#include "battle/field/battle_span.h"

#include "engine/kit/global.h"
#include "engine/routine/run_after.h"
#include "ui/screens/navigation.h"

namespace ZoHotfix {
namespace {

struct BattleSpan {
  BattleSpan() {
    OnScreenChanging()([this](ScreenViewEnum next) { ChangeTo(next); });
  }

  // IsInBattle() still tells of the screen being left here, and `next` is the one to come.
  void ChangeTo(ScreenViewEnum next) {
    if (IsInBattle()) {
      for (const RoutineHandle& routine : std::exchange(routines, {})) {
        routine.Stop();
      }
      cleanUps.Raise();
    }
    for (const Node view : views) {
      view.SetActive(next == ScreenViewEnum::Map);
    }
  }

  std::vector<Node> views;
  Signal<> cleanUps;
  std::vector<RoutineHandle> routines;
};

}  // namespace

bool IsInBattle() {
  return IsOnScreen(ScreenViewEnum::Map);
}

void BindToBattle(Node view, Action cleanUp) {
  view.SetActive(IsInBattle());
  Global<BattleSpan>().views.push_back(view);
  Global<BattleSpan>().cleanUps(std::move(cleanUp));
}

void StartInBattle(Routine routine) {
  const RoutineHandle started = Start(std::move(routine));
  auto& routines = Global<BattleSpan>().routines;
  // Finished routines are dropped at each start, so the list does not grow all through a long
  // battle.
  std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  routines.push_back(started);
}

void RunLaterInBattle(double seconds, Action action) {
  StartInBattle(RunAfter(seconds, std::move(action)));
}

}  // namespace ZoHotfix

// Counts seconds down, for a label or a cool-down. Starting it again replaces the earlier count.
#pragma once

#include <cstdint>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/routine/routine.h"

namespace ZoHotfix {

class Countdown {
 public:
  // `show` is told `seconds` at once and one less every second, down to 0; `onEnd` follows the 0.
  // The count ends early with the owner of `show`.
  void Start(int64_t seconds, Callback<int64_t> show, Action onEnd = {});
  void Stop() { run.Stop(); }
  bool IsRunning() const { return run.IsRunning(); }

 private:
  RoutineHandle run;
};

}  // namespace ZoHotfix

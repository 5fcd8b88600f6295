// Counts seconds down, for a label or a cool-down. Starting it again replaces the earlier count.
#pragma once

#include <string>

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

// "02:05" and "01:02:05". A negative count reads as none, and the first number has no upper limit.
std::string MinutesAndSeconds(int64_t seconds);
std::string HoursMinutesAndSeconds(int64_t seconds);
// "1时2分5秒": the whole hours, then the minutes and seconds, none with a leading zero.
std::string HoursMinutesAndSecondsInWords(int64_t seconds);

}  // namespace ZoHotfix

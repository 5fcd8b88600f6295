#include "ui/widgets/countdown.h"

#include "core/text/format.h"
#include "engine/clock.h"

namespace ZoHotfix {
namespace {

Routine CountDown(int64_t seconds, Callback<int64_t> show, Action onEnd) {
  // Even a count of 0 ends only after Start has returned.
  const double startedAt = Clock::Time();
  co_await NextFrame();
  for (int64_t passed = 1; passed <= seconds && show; ++passed) {
    co_await Seconds(startedAt + static_cast<double>(passed) - Clock::Time());
    show(seconds - passed);
  }
  onEnd();
}

}  // namespace

void Countdown::Start(int64_t seconds, Callback<int64_t> show, Action onEnd) {
  Stop();
  seconds = std::max<int64_t>(seconds, 0);
  run = Engine::Start(CountDown(seconds, show, std::move(onEnd)));
  show(seconds);
}

std::string MinutesAndSeconds(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return ZeroPadded(seconds / 60, 2) + ":" + ZeroPadded(seconds % 60, 2);
}

std::string HoursMinutesAndSeconds(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return ZeroPadded(seconds / 3600, 2) + ":" + MinutesAndSeconds(seconds % 3600);
}

std::string HoursMinutesAndSecondsInWords(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  return Format("{0}时{1}分{2}秒", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace ZoHotfix

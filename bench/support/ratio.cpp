/*
 * Times work with the steady clock and reduces each series of samples to its median, so that a few
 * slow calls do not shift the result. ReportRatio divides pair by pair and takes the median of the
 * quotients, which may differ from the quotient of the two medians it reports beside it.
 */
#include "support/ratio.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Bench {
namespace {

constexpr int kWarmUpCalls = 3;
constexpr double kMicroseconds = 1e6;

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  // An even count gives the upper of the two middle values: for 4 samples, index 2. The list must
  // not be empty.
  return values[values.size() / 2];
}

}  // namespace

double SecondsPerCall(int count, const std::function<void()>& work) {
  std::vector<double> times;
  // The calls numbered -3 to -1 run but leave no time behind.
  for (int call = -kWarmUpCalls; call < count; ++call) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    if (call >= 0) {
      times.push_back(time.count());
    }
  }
  return Median(times);
}

void ReportRatio(benchmark::State& state, const Trial& subject, const Trial& yardstick,
                 double limit) {
  std::vector<double> subjects;
  std::vector<double> yardsticks;
  std::vector<double> ratios;
  for (auto _ : state) {
    if (ratios.size() % 2 == 0) {
      subjects.push_back(subject());
      yardsticks.push_back(yardstick());
    } else {
      yardsticks.push_back(yardstick());
      subjects.push_back(subject());
    }
    ratios.push_back(subjects.back() / yardsticks.back());
  }
  state.counters["subject_us"] = Median(subjects) * kMicroseconds;
  state.counters["yardstick_us"] = Median(yardsticks) * kMicroseconds;
  state.counters["ratio"] = Median(ratios);
  state.counters["limit"] = limit;
  state.SetLabel(Median(ratios) <= limit ? "within the limit" : "OVER THE LIMIT");
}

}  // namespace Bench

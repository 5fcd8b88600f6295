// Compares two pieces of work in one run, which says more than a time on an unknown machine.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace Bench {

// Sets up its work, does it and returns the seconds that count.
using Trial = std::function<double()>;

// The median time of `count` calls, after a few to warm up.
double SecondsPerCall(int count, const std::function<void()>& work);

// Runs both trials in every iteration, each going first in turn, so that a busy machine slows both
// alike. Reports their median times and the median `ratio`, and says whether it is within `limit`.
void ReportRatio(benchmark::State& state, const Trial& subject, const Trial& yardstick,
                 double limit);

}  // namespace Bench

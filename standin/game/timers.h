// The server's time, which passes only when it is told to, and what is due in it.
#pragma once

#include <functional>
#include <map>
#include <memory>

namespace Server {

// Letting go of a timer does not cancel it.
class Timer {
 public:
  void Cancel() { *cancelled = true; }

 private:
  friend class Timers;

  std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};

class Timers {
 public:
  // Returns whether it wants to run again after the same interval.
  using Action = std::function<bool()>;

  double Time() const { return time; }
  Timer Start(double interval, Action action);
  // Runs what falls due in order, each at its own time, however long the step is.
  void Advance(double seconds);

 private:
  struct Entry {
    double interval;
    Action action;
    Timer timer;
  };

  double time = 0;
  std::multimap<double, Entry> due;
};

}  // namespace Server

/*
 * Calls the action once, after a delay counted from the routine's start.
 */
#include "engine/routine/run_after.h"

namespace Engine {

Routine RunAfter(double seconds, Action action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace Engine

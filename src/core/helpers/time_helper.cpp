#include "core/helpers/time_helper.h"

#include "engine/clock.h"

namespace ZoModel::TimeHelper {

int64_t ClientNow() {
  return Clock::UtcMilliseconds();
}

int64_t Now() {
  return ClientNow();
}

int64_t ClientNowSeconds() {
  return ClientNow() / 1000;
}

}  // namespace ZoModel::TimeHelper

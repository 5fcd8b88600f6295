#include "core/helpers/id_generater.h"

#include "core/helpers/time_helper.h"
#include "engine/kit/global.h"

namespace ZoModel::IdGenerater {
namespace {

constexpr int kAppIdShift = 48;
constexpr int kSecondsShift = 16;

struct Counters {
  int64_t instanceIdGenerator = 0;
  int64_t appId = 0;
  uint16_t value = 0;
};

}  // namespace

int64_t GenerateInstanceId() {
  return ++Global<Counters>().instanceIdGenerator;
}

int64_t GenerateId() {
  Counters& counters = Global<Counters>();
  return (counters.appId << kAppIdShift) + (TimeHelper::ClientNowSeconds() << kSecondsShift) +
         ++counters.value;
}

void SetAppId(int64_t appId) {
  Global<Counters>().appId = appId;
  Global<Counters>().instanceIdGenerator = appId << kAppIdShift;
}

int32_t GetAppId(int64_t id) {
  return static_cast<int32_t>(id >> kAppIdShift);
}

}  // namespace ZoModel::IdGenerater

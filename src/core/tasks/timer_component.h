// Timed waits, on the wall clock. They end in the model layer's Update pass, the earliest first.
#pragma once

#include <unordered_map>

#include "core/collections.h"
#include "core/components/component.h"
#include "core/tasks/delay.h"

namespace ZoModel {

class TimerComponent : public Component {
 public:
  // Even a wait of 0 lasts until the next pass. A cancelled wait never completes: the flow that
  // waits for it is destroyed.
  ZoTask<> WaitAsync(int64_t milliseconds, const CancellationToken& token = {});
  // `tillTime` is on the scale of TimeHelper::Now.
  ZoTask<> WaitTillAsync(int64_t tillTime, const CancellationToken& token = {});

  void Update();

 private:
  void Remove(int64_t id);
  void OnDispose() override;

  std::unordered_map<int64_t, ZoTaskCompletionSource<>> timers;
  // Due time to ids. The id of a removed timer stays until its time has passed.
  MultiMap<int64_t, int64_t> timeId;
  std::vector<int64_t> dueIds;
};

}  // namespace ZoModel

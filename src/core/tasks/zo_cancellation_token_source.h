// A cancellation source as a component. Cancelling disposes it; disposing does not cancel.
#pragma once

#include "core/components/component.h"
#include "core/tasks/task.h"

namespace ZoModel {

class ZoCancellationTokenSource : public Component {
 public:
  void Awake();
  void AwakeWithDelay(int64_t afterTimeCancel);

  // Both throw once the component is disposed.
  CancellationToken Token() const { return source->Token(); }
  void Cancel();

  // In milliseconds.
  ZoVoid CancelAfter(int64_t afterTimeCancel);

 private:
  void OnDispose() override { source = nullptr; }

  Ref<CancellationTokenSource> source;
};

}  // namespace ZoModel

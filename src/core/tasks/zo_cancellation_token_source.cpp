#include "core/tasks/zo_cancellation_token_source.h"

#include "core/tasks/delay.h"

namespace ZoModel {

void ZoCancellationTokenSource::Awake() {
  source = MakeRef<CancellationTokenSource>();
}

void ZoCancellationTokenSource::AwakeWithDelay(int64_t afterTimeCancel) {
  Awake();
  CancelAfter(afterTimeCancel).NoAwait();
}

void ZoCancellationTokenSource::Cancel() {
  const Ref<Component> self = RefTo(this);
  source->Cancel();
  Dispose();
}

ZoVoid ZoCancellationTokenSource::CancelAfter(int64_t afterTimeCancel) {
  co_await Delay(afterTimeCancel);
  if (!IsDisposed()) {
    Cancel();
  }
}

}  // namespace ZoModel

// The usual wait of a flow: `co_await Delay(500);`
#pragma once

#include "core/tasks/task.h"

namespace ZoModel {

// WaitAsync of the model scene's TimerComponent.
ZoTask<> Delay(int64_t milliseconds, const CancellationToken& token = {});

}  // namespace ZoModel

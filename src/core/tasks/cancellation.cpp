#include "core/tasks/cancellation.h"

#include "engine/console.h"

namespace ZoModel {

void CancellationToken::Register(Action action) const {
  if (IsCancellationRequested()) {
    action();
  } else if (state) {
    state->actions.push_back(std::move(action));
  }
}

CancellationTokenSource::CancellationTokenSource() {
  token.state = MakeRef<CancellationToken::State>();
}

void CancellationTokenSource::Cancel() const {
  token.state->isCancelled = true;
  for (const Action& action : std::exchange(token.state->actions, {})) {
    Guarded(action);
  }
}

}  // namespace ZoModel

// How one flow tells the waits and calls of another that they are no longer wanted.
#pragma once

#include <stdexcept>
#include <vector>

#include "core/namespaces.h"
#include "engine/kit/callback.h"

namespace ZoModel {

// The default token is never cancelled.
class CancellationToken {
 public:
  bool IsCancellationRequested() const { return state && state->isCancelled; }

  // Runs `action` on cancellation, or at once when that has already happened.
  void Register(Action action) const;

  bool operator==(const CancellationToken&) const = default;

 private:
  friend class CancellationTokenSource;

  struct State {
    bool isCancelled = false;
    std::vector<Action> actions;
  };

  Ref<State> state;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();

  CancellationToken Token() const { return token; }
  // Runs what was registered before it returns.
  void Cancel() const;

 private:
  CancellationToken token;
};

class OperationCanceledError : public std::runtime_error {
 public:
  explicit OperationCanceledError(CancellationToken token = {})
      : std::runtime_error("The operation was canceled."), token(std::move(token)) {}

  CancellationToken token;
};

}  // namespace ZoModel

// The requests of one session that wait for their response. They wait without a time limit.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>

#include "core/tasks/task.h"
#include "engine/kit/global.h"
#include "net/messages/message_class.h"

namespace ZoModel {

// What a closing session gives each pending call, with the connection's error.
struct ErrorResponse : ResponseHeader {};

// A response of any class.
struct Answer : ResponseHeader {
  // The registry's instance, or an ErrorResponse.
  Value response;
};

// The error of a failed call.
class RpcException : public std::runtime_error {
 public:
  RpcException(int32_t error, std::string_view message)
      : std::runtime_error(Format("Error: {0} Message: {1}", error, message)),
        Error(error),
        Message(message) {}

  int32_t Error;
  std::string Message;
};

class PendingCalls : public Shared {
 public:
  // Throws to fail the call.
  using Check = std::function<void(const Answer&)>;

  // What `send` throws reaches the caller. A cancelled call never completes.
  ZoTask<Answer> Begin(int32_t rpcId, const CancellationToken& token,
                       const std::function<void()>& send, Check check);
  // False when the message is no response. Throws when no call waits for it.
  bool TryComplete(const MessageInfo& info);
  void CompleteAll(int32_t error);
  bool IsWaiting(int32_t rpcId) const { return requestCallback.contains(rpcId); }

 private:
  struct Call {
    ZoTaskCompletionSource<Answer> source;
    Check check;
  };

  static void Complete(const Call& call, const Answer& answer);
  void Forget(int32_t rpcId);

  std::map<int32_t, Call> requestCallback;
};

// Counts from 1 across all sessions of a layer, and wraps.
template <class Layer>
int32_t NextRpcId() {
  struct Counter {
    uint32_t last = 0;
  };
  return static_cast<int32_t>(++Global<Counter>().last);
}

// A copy of the response. Fails with InvalidCastError when it is of another class.
template <class Response>
ZoTask<Response> ResponseOf(ZoTask<Answer> call) {
  const Answer answer = co_await call;
  if constexpr (std::same_as<Response, Answer>) {
    co_return answer;
  } else {
    static_assert(IResponse<Response>);
    co_return answer.response.As<Response>();
  }
}

}  // namespace ZoModel

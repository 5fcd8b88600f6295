/*
 * Tracks open calls by RPC id until a response, a closing session or a cancelled token takes them
 * out of the table. Begin adds an entry and hands out its task, and TryComplete and CompleteAll
 * finish that task through Complete.
 */
#include "net/messages/pending_calls.h"

namespace ZoModel {

ZoTask<Answer> PendingCalls::Begin(int32_t rpcId, const CancellationToken& token,
                                   const std::function<void()>& send, Check check) {
  const ZoTaskCompletionSource<Answer> source;
  // The entry is stored before sending, so a response or a close that comes during send already
  // finds it.
  requestCallback.insert_or_assign(rpcId, Call{source, std::move(check)});
  token.Register(Action(this, &PendingCalls::Forget, rpcId));
  try {
    send();
  } catch (...) {
    Forget(rpcId);
    throw;
  }
  return source.Task();
}

bool PendingCalls::TryComplete(const MessageInfo& info) {
  const MessageView message(info);
  const std::optional<ResponseHeader> header = message.AsResponse();
  if (!header) {
    return false;
  }
  const auto entry = requestCallback.extract(header->RpcId);
  if (!entry) {
    throw InvalidOperationError("not found rpc, response message: " + message.ToString());
  }
  Complete(entry.mapped(), {*header, info.Message});
  return true;
}

void PendingCalls::CompleteAll(int32_t error) {
  const ResponseHeader header{.Error = error};
  // The table is emptied first, so a call begun while these complete goes into the new table and
  // not into this loop.
  for (const auto& [rpcId, call] : std::exchange(requestCallback, {})) {
    Guarded([&] { Complete(call, {header, ErrorResponse{header}}); });
  }
}

void PendingCalls::Complete(const Call& call, const Answer& answer) {
  std::exception_ptr failure;
  try {
    call.check(answer);
  } catch (...) {
    failure = std::current_exception();
  }
  // Completion stays outside the try block, so what it throws is not taken for a failed check.
  failure ? call.source.SetException(failure) : call.source.SetResult(answer);
}

// The call leaves the table before it dies, as its flow's locals die with it.
void PendingCalls::Forget(int32_t rpcId) {
  static_cast<void>(requestCallback.extract(rpcId));
}

}  // namespace ZoModel

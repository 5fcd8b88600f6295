/*
 * Sends messages and awaits answers over a model session, and ties the two lifetimes together.
 * Awake hooks the model session's callbacks, so that a received body goes to Run, which offers it
 * to the pending calls before the dispatcher. Whichever side closes first, OnDispose closes the
 * connection and then ends the calls that still wait.
 */
#include "net/hotfix/session.h"

#include "core/bus/bus.h"
#include "core/components/game.h"
#include "core/tasks/delay.h"
#include "engine/socket/socket.h"
#include "net/messages/message_dispatcher_component.h"
#include "net/messages/opcode_type_component.h"
#include "net/model/network_component.h"
#include "proto/error_code.h"

namespace ZoHotfix {
namespace {

void FailOnError(const char* requestName, const Answer& answer) {
  if (!ErrorCode::IsRpcNeedThrowException(answer.Error)) {
    return;
  }
  try {
    // Thrown only to be caught at once: throw_with_nested attaches the exception being handled, so
    // there has to be one.
    throw RpcException(answer.Error, answer.Message);
  } catch (const RpcException&) {
    std::throw_with_nested(std::runtime_error(Format("Rpc Error: {0}", requestName)));
  }
}

ZoVoid TakeSilenceAsLoss(Ref<Session> session, Ref<PendingCalls> calls, int32_t rpcId,
                         std::string requestName, double seconds) {
  co_await Delay(static_cast<int64_t>(seconds * 1000));
  // Much can happen during the delay. Only a call that still waits, on a session still open,
  // counts as a loss.
  if (session->IsDisposed() || session->IsRetired() || !calls->IsWaiting(rpcId)) {
    co_return;
  }
  Log::Warning("{0} has had no answer for {1} s: the connection is taken for lost", requestName,
               seconds);
  session->CloseAsLost(static_cast<int32_t>(SocketError::TimedOut));
  Publish(Msg::UserIsOffLine, "0");
}

}  // namespace

Ref<Session> Session::Open(std::string_view address) {
  const auto network = ZoModel::Game::Scene()->GetComponent<NetOuterComponent>();
  return ComponentFactory::Create<Session>(Pooled::Yes, network->Create(address));
}

void Session::Awake(Ref<ZoModel::Session> modelSession) {
  session = std::move(modelSession);
  // New for each life of a pooled session, so a watcher from an earlier life still asks the calls
  // it was started for.
  calls = MakeRef<PendingCalls>();
  isRetired = false;
  const auto hooks = session->AddComponent<SessionCallbackComponent>();
  hooks->MessageCallback = {this, &Session::Run};
  hooks->DisposeCallback = {this, [this] { Dispose(); }};
}

void Session::Send(uint16_t opcode, MessageView message) const {
  // A listener may replace this session, and so free it.
  const Ref<ZoModel::Session> connection = session;
  LogTraffic(opcode, message);
  if (connection->IsDisposed() && !isRetired) {
    Publish(Msg::UserIsOffLine, "0");
  }
  connection->Send(opcode, message);
}

ZoTask<Answer> Session::BeginCall(int32_t rpcId, MessageView request, const char* requestName,
                                  const CancellationToken& token) const {
  // The copy of the reference keeps the calls alive through Begin, as sending may free this
  // session.
  return Ref(calls)->Begin(
      rpcId, token, [&] { Send(request); }, std::bind_front(FailOnError, requestName));
}

void Session::WatchForAnswer(int32_t rpcId, const char* requestName, double seconds) {
  TakeSilenceAsLoss(RefTo(this), calls, rpcId, requestName, seconds);
}

void Session::Run(Ref<ZoModel::Session> from, uint16_t opcode, Proto::ByteView body) {
  const auto registry = Game::Scene()->GetComponent<OpcodeTypeComponent>();
  const MessageInfo info{opcode, registry->GetInstance(opcode)};
  from->Network()->MessagePacker->DeserializeFrom(info, body);
  LogTraffic(opcode, info);
  if (!calls->TryComplete(info)) {
    Game::Scene()->GetComponent<MessageDispatcherComponent>()->Handle(from, info);
  }
}

void Session::Retire() {
  isRetired = true;
  Dispose();
}

void Session::CloseAsLost(int32_t error) {
  // Must come before Dispose, as OnDispose reads the error back from the connection for the
  // pending calls.
  session->SetError(error);
  Dispose();
}

void Session::OnDispose() {
  // The connection goes first, so that a failed call that tries again fails instead of waiting.
  session->Dispose();
  calls->CompleteAll(session->Error());
}

SessionComponent::Slot& SessionComponent::Slot::operator=(Ref<ZoHotfix::Session> next) {
  const Ref<ZoHotfix::Session> previous = std::exchange(session, next);
  if (next) {
    next->SetParent(RefTo(&holder));
  }
  // The new session is already in place when the old one closes. Assigning the same session again
  // retires nothing.
  if (previous && previous != next) {
    previous->Retire();
  }
  return *this;
}

void SessionComponent::OnDispose() {
  // Goes through the slot's assignment, so the session it held is retired.
  Session = nullptr;
  ResignInstance();
}

}  // namespace ZoHotfix

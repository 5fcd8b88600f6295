/*
 * Runs wslay over two byte queues that belong to the caller, with no socket of its own. Read makes
 * wslay pull from `received` through the callbacks, which collect whole messages in `messages`;
 * whatever wslay has to send lands in `unsent`, for the owner to flush. GetStatus is meant to be
 * asked after Read, whose sending step settles the close code that it looks at.
 */
#include "net/optional/websocket/frames.h"

#include <openssl/rand.h>
#include <wslay/wslay.h>

#include <utility>

namespace ZoModel {
namespace {

// A longer message is refused before it has arrived.
constexpr uint64_t kLongestMessage = 1 << 20;

}  // namespace

struct WebSocketFrames::Callbacks {
  static WebSocketFrames& Of(void* self) { return *static_cast<WebSocketFrames*>(self); }

  static ssize_t Receive(wslay_event_context* context, uint8_t* bytes, size_t room, int,
                         void* self) {
    const size_t count = Of(self).received.Read({bytes, room});
    // An empty queue is no error: WOULDBLOCK makes wslay stop here, keep a half-read frame and go
    // on with it at the next Read.
    if (count == 0) {
      wslay_event_set_error(context, WSLAY_ERR_WOULDBLOCK);
      return -1;
    }
    return static_cast<ssize_t>(count);
  }

  static ssize_t Send(wslay_event_context*, const uint8_t* bytes, size_t count, int, void* self) {
    Of(self).unsent.Write({bytes, count});
    return static_cast<ssize_t>(count);
  }

  // Masks must not be guessable, so they do not come from the game's seeded generator.
  static int MakeMask(wslay_event_context*, uint8_t* mask, size_t length, void*) {
    return RAND_bytes(mask, static_cast<int>(length)) == 1 ? 0 : -1;
  }

  static void OnMessage(wslay_event_context*, const wslay_event_on_msg_recv_arg* message,
                        void* self) {
    // wslay reports pings, pongs and closes here too. Only data messages, text or binary, are
    // packets for the caller.
    if (!wslay_is_ctrl_frame(message->opcode)) {
      Of(self).messages.emplace_back(message->msg, message->msg + message->msg_length);
    }
  }
};

WebSocketFrames::WebSocketFrames(Role role, CircularBuffer& received, CircularBuffer& unsent)
    : received(received), unsent(unsent) {
  // wslay copies this table but keeps `this` as a bare pointer, so the object must stay at its
  // address.
  const wslay_event_callbacks callbacks{.recv_callback = Callbacks::Receive,
                                        .send_callback = Callbacks::Send,
                                        .genmask_callback = Callbacks::MakeMask,
                                        .on_msg_recv_callback = Callbacks::OnMessage};
  const auto init =
      role == Role::Client ? wslay_event_context_client_init : wslay_event_context_server_init;
  if (init(&context, &callbacks, this) != 0) {
    throw std::bad_alloc();
  }
  wslay_event_config_set_max_recv_msg_length(context, kLongestMessage);
}

WebSocketFrames::~WebSocketFrames() {
  wslay_event_context_free(context);
}

std::vector<Proto::Bytes> WebSocketFrames::Read() {
  // Running out of bytes counts as success, so another result is a real failure, after which
  // nothing more may be read.
  if (wslay_event_recv(context) != 0) {
    wslay_event_shutdown_read(context);
  }
  // Sends the pongs and the close that wslay queued while it was reading.
  wslay_event_send(context);
  return std::exchange(messages, {});
}

WebSocketFrames::Status WebSocketFrames::GetStatus() const {
  // This comes first because a received close also turns reading off, and would otherwise pass for
  // a malformed frame.
  if (wslay_event_get_close_received(context)) {
    return Status::ClosedByPeer;
  }
  if (wslay_event_get_read_enabled(context)) {
    return Status::Open;
  }
  // wslay itself closes with this code when a message exceeds kLongestMessage.
  const bool isTooBig = wslay_event_get_status_code_sent(context) == WSLAY_CODE_MESSAGE_TOO_BIG;
  return isTooBig ? Status::TooBig : Status::Malformed;
}

void WebSocketFrames::Write(Proto::ByteView message) {
  const wslay_event_msg frame{WSLAY_BINARY_FRAME, message.data(), message.size()};
  wslay_event_queue_msg(context, &frame);
  wslay_event_send(context);
}

void WebSocketFrames::Close(CloseCode code, std::string_view reason) {
  wslay_event_queue_close(context, static_cast<uint16_t>(code),
                          reinterpret_cast<const uint8_t*>(reason.data()), reason.size());
  wslay_event_send(context);
}

}  // namespace ZoModel

/*
 * Moves bytes between a socket and two queues. Fill and Flush stop when the socket would block,
 * and what then remains in `unsent` waits for the next Flush or for Close.
 */
#include "net/optional/websocket/buffered_socket.h"

#include "core/text/format.h"

namespace ZoModel {
namespace {

// So that a peer that never pauses cannot hold up a frame for ever.
constexpr size_t kMostBuffered = 1 << 20;

}  // namespace

bool BufferedSocket::Fill() {
  while (received.Length() < kMostBuffered) {
    const Socket::Transfer transfer = socket.Receive(received.Last());
    if (transfer.count == 0) {
      // No bytes and no WouldBlock means that the peer has finished or that receiving failed.
      return transfer.error == SocketError::WouldBlock;
    }
    received.Commit(transfer.count);
  }
  return true;
}

void BufferedSocket::Flush() {
  while (unsent.Length() > 0) {
    const Socket::Transfer transfer = socket.Send(unsent.First());
    if (transfer.error == SocketError::WouldBlock) {
      return;
    }
    if (transfer.error != SocketError::Success) {
      throw std::runtime_error(Format("cannot send: {0}", transfer.error));
    }
    unsent.Consume(transfer.count);
  }
}

void BufferedSocket::Close() {
  // `sent` starts at 1 only to enter the loop. A send that takes nothing ends it, and the rest is
  // dropped.
  for (size_t sent = 1; socket && sent > 0 && unsent.Length() > 0; unsent.Consume(sent)) {
    sent = socket.Send(unsent.First()).count;
  }
  socket = {};
}

void BufferedSocket::Queue(std::string_view text) {
  unsent.Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace ZoModel

/*
 * Moves framed packets between non-blocking sockets and two buffers per connection. Sending only
 * fills the outgoing buffer, and Flush passes it to the system in as many pieces as needed.
 * Reading runs the parser first and asks the socket for more only when no whole packet is left. A
 * descriptor of -1 marks a closed connection.
 */
#include "standin/game/connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace Server {

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

void SwitchOn(int descriptor, int level, int option) {
  const int on = 1;
  setsockopt(descriptor, level, option, &on, sizeof on);
}

}  // namespace

void Connection::Close() {
  if (IsOpen()) {
    Flush();
    close(descriptor);
    // Makes a second Close, such as the destructor's, do nothing.
    descriptor = -1;
  }
}

void Connection::Flush() {
  while (IsOpen() && outgoing.Length() > 0) {
    const Proto::ByteView bytes = outgoing.First();
    // MSG_NOSIGNAL turns a write to a vanished peer into an error; otherwise SIGPIPE could end the
    // process.
    const ssize_t count = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count <= 0) {
      // The rest stays in the buffer for the next Flush.
      return;
    }
    outgoing.Consume(static_cast<size_t>(count));
  }
}

std::optional<Proto::Bytes> Connection::NextPacket() {
  while (IsOpen()) {
    if (parser.Parse()) {
      const Proto::ByteView packet = parser.GetPacket();
      // Copied, so that the packet does not depend on the parser's view of its buffer.
      return Proto::Bytes(packet.begin(), packet.end());
    }
    if (!Receive()) {
      break;
    }
  }
  return std::nullopt;
}

bool Connection::Receive() {
  const std::span<uint8_t> room = incoming.Last();
  const ssize_t count = recv(descriptor, room.data(), room.size(), 0);
  if (count > 0) {
    incoming.Commit(static_cast<size_t>(count));
  } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
    // Zero means that the peer hung up. EAGAIN only means that nothing is waiting, and EINTR that
    // the call was interrupted, so both leave the connection open.
    Close();
  }
  return count > 0;
}

Listener::Listener(uint16_t wantedPort, Door door)
    : descriptor(socket(AF_INET, SOCK_STREAM | kSocketFlags, 0)), door(door) {
  SwitchOn(descriptor, SOL_SOCKET, SO_REUSEADDR);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(wantedPort);
  // Only programs on this machine can connect.
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* address = reinterpret_cast<sockaddr*>(&local);
  socklen_t size = sizeof local;
  if (bind(descriptor, address, size) != 0 || listen(descriptor, SOMAXCONN) != 0 ||
      getsockname(descriptor, address, &size) != 0) {
    // Saved first, because close may overwrite errno. The descriptor is closed by hand since no
    // destructor runs for an object whose constructor throws.
    const int error = errno;
    close(descriptor);
    throw std::system_error(error, std::generic_category(),
                            "cannot listen on port " + std::to_string(wantedPort));
  }
  // getsockname has filled in the real port, which matters when 0 was asked for.
  port = ntohs(local.sin_port);
}

Listener::~Listener() {
  close(descriptor);
}

std::string Listener::Address() const {
  return "127.0.0.1:" + std::to_string(port);
}

std::shared_ptr<Connection> Listener::Accept() const {
  // Linux does not pass the listener's non-blocking mode on to accepted sockets, so the flags are
  // given again.
  const int accepted = accept4(descriptor, nullptr, nullptr, kSocketFlags);
  if (accepted < 0) {
    return nullptr;
  }
  // Held back for coalescing, an answer would arrive by the wall clock instead of the virtual one.
  SwitchOn(accepted, IPPROTO_TCP, TCP_NODELAY);
  return std::make_shared<Connection>(accepted, door);
}

}  // namespace Server

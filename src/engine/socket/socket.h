// A TCP or UDP socket that never blocks. Its owner polls it in FramePhase::Io.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/socket/end_point.h"

namespace Engine {

// The numbers that servers and logs use on every platform.
enum class SocketError {
  Unspecified = -1,
  Success = 0,
  OperationAborted = 995,
  AccessDenied = 10013,
  TooManyOpenSockets = 10024,
  WouldBlock = 10035,
  AddressNotAvailable = 10049,
  NetworkDown = 10050,
  NetworkUnreachable = 10051,
  ConnectionAborted = 10053,
  ConnectionReset = 10054,
  NotConnected = 10057,
  TimedOut = 10060,
  ConnectionRefused = 10061,
  HostDown = 10064,
  HostUnreachable = 10065,
};

class Socket {
 public:
  // Success with no bytes means that the peer has closed the connection.
  struct Transfer {
    SocketError error;
    size_t count;
  };

  // Only begins to connect. Even a failure that is known at once waits for ConnectResult.
  static Socket Connect(const IPEndPoint& remote);
  // Port 0 picks a free one. Throws std::system_error.
  static Socket Listen(const IPEndPoint& local, int backlog);
  // The same for datagrams, which go through SendTo and ReceiveFrom.
  static Socket BindDatagrams(const IPEndPoint& local);

  // Closed.
  Socket() = default;
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket other) noexcept;
  ~Socket();

  explicit operator bool() const { return descriptor >= 0; }

  // WouldBlock while the connection is on its way.
  SocketError ConnectResult();
  // WouldBlock when nobody is waiting.
  SocketError Accept(Socket& accepted, IPEndPoint& remote);
  Transfer Receive(std::span<uint8_t> bytes);
  Transfer Send(std::span<const uint8_t> bytes);
  Transfer ReceiveFrom(std::span<uint8_t> bytes, IPEndPoint& sender);
  Transfer SendTo(std::span<const uint8_t> bytes, const IPEndPoint& remote);

  IPEndPoint LocalEndPoint() const;

 private:
  explicit Socket(int descriptor) : descriptor(descriptor) {}

  int descriptor = -1;
  std::optional<SocketError> connectResult;
};

// Waits for the resolver, unless the host is numeric. Empty when it is unknown.
std::vector<std::string> AddressesOf(const std::string& host);
// The addresses that this machine's own name resolves to.
std::vector<std::string> LocalHostAddresses();

}  // namespace Engine

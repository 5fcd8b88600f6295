#include "engine/socket/socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

constexpr int kCreationFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

constexpr std::pair<int, SocketError> kErrors[] = {
    {0, SocketError::Success},
    {EAGAIN, SocketError::WouldBlock},
    {EINPROGRESS, SocketError::WouldBlock},
    {EINTR, SocketError::WouldBlock},
    {ECANCELED, SocketError::OperationAborted},
    {EACCES, SocketError::AccessDenied},
    {EPERM, SocketError::AccessDenied},
    {EMFILE, SocketError::TooManyOpenSockets},
    {EADDRNOTAVAIL, SocketError::AddressNotAvailable},
    {ENETDOWN, SocketError::NetworkDown},
    {ENETUNREACH, SocketError::NetworkUnreachable},
    {ECONNABORTED, SocketError::ConnectionAborted},
    {ECONNRESET, SocketError::ConnectionReset},
    {EPIPE, SocketError::ConnectionReset},
    {ENOTCONN, SocketError::NotConnected},
    {ETIMEDOUT, SocketError::TimedOut},
    {ECONNREFUSED, SocketError::ConnectionRefused},
    {EHOSTDOWN, SocketError::HostDown},
    {EHOSTUNREACH, SocketError::HostUnreachable},
};

SocketError Translate(int systemError) {
  for (const auto& [number, error] : kErrors) {
    if (number == systemError) {
      return error;
    }
  }
  return SocketError::Unspecified;
}

Socket::Transfer ToTransfer(ssize_t result) {
  if (result < 0) {
    return {Translate(errno), 0};
  }
  return {SocketError::Success, static_cast<size_t>(result)};
}

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// Empty when there is no such address.
AddressList Resolve(const char* host, uint16_t port, int flags) {
  const addrinfo hints{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  getaddrinfo(host, std::to_string(port).c_str(), &hints, &found);
  return {found, freeaddrinfo};
}

AddressList ToAddress(const IPEndPoint& endPoint) {
  return Resolve(endPoint.Address.c_str(), endPoint.Port, AI_NUMERICHOST);
}

IPEndPoint ToEndPoint(const void* address, socklen_t length) {
  std::array<char, NI_MAXHOST> host{};
  std::array<char, NI_MAXSERV> port{};
  if (getnameinfo(static_cast<const sockaddr*>(address), length, host.data(), host.size(),
                  port.data(), port.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return {};
  }
  return {host.data(), static_cast<uint16_t>(std::stoi(port.data()))};
}

void Enable(int descriptor, int level, int option) {
  const int on = 1;
  setsockopt(descriptor, level, option, &on, sizeof on);
}

}  // namespace

Socket Socket::Connect(const IPEndPoint& remote) {
  const AddressList address = ToAddress(remote);
  Socket opened(address ? socket(address->ai_family, SOCK_STREAM | kCreationFlags, 0) : -1);
  if (!opened) {
    opened.connectResult = address ? Translate(errno) : SocketError::AddressNotAvailable;
    return opened;
  }
  Enable(opened.descriptor, IPPROTO_TCP, TCP_NODELAY);
  if (connect(opened.descriptor, address->ai_addr, address->ai_addrlen) != 0 &&
      Translate(errno) != SocketError::WouldBlock) {
    opened.connectResult = Translate(errno);
  }
  return opened;
}

Socket Socket::Listen(const IPEndPoint& local, int backlog) {
  const AddressList address = ToAddress(local);
  Socket opened(address ? socket(address->ai_family, SOCK_STREAM | kCreationFlags, 0) : -1);
  if (opened) {
    Enable(opened.descriptor, SOL_SOCKET, SO_REUSEADDR);
  }
  if (!opened || bind(opened.descriptor, address->ai_addr, address->ai_addrlen) != 0 ||
      listen(opened.descriptor, backlog) != 0) {
    const int cause = address ? errno : EADDRNOTAVAIL;
    throw std::system_error(cause, std::generic_category(), "cannot listen on " + local.ToString());
  }
  return opened;
}

Socket Socket::BindDatagrams(const IPEndPoint& local) {
  const AddressList address = ToAddress(local);
  Socket opened(address ? socket(address->ai_family, SOCK_DGRAM | kCreationFlags, 0) : -1);
  if (!opened || bind(opened.descriptor, address->ai_addr, address->ai_addrlen) != 0) {
    const int cause = address ? errno : EADDRNOTAVAIL;
    throw std::system_error(cause, std::generic_category(), "cannot bind " + local.ToString());
  }
  return opened;
}

Socket::Socket(Socket&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), connectResult(other.connectResult) {}

Socket& Socket::operator=(Socket other) noexcept {
  std::swap(descriptor, other.descriptor);
  connectResult = other.connectResult;
  return *this;
}

Socket::~Socket() {
  if (*this) {
    close(descriptor);
  }
}

SocketError Socket::ConnectResult() {
  pollfd writable{.fd = descriptor, .events = POLLOUT};
  if (!connectResult && poll(&writable, 1, 0) > 0) {
    int error = 0;
    socklen_t length = sizeof error;
    const bool isKnown = getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0;
    connectResult = Translate(isKnown ? error : errno);
  }
  return connectResult.value_or(SocketError::WouldBlock);
}

SocketError Socket::Accept(Socket& accepted, IPEndPoint& remote) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int opened =
      accept4(descriptor, reinterpret_cast<sockaddr*>(&address), &length, kCreationFlags);
  if (opened < 0) {
    return Translate(errno);
  }
  Enable(opened, IPPROTO_TCP, TCP_NODELAY);
  accepted = Socket(opened);
  remote = ToEndPoint(&address, length);
  return SocketError::Success;
}

Socket::Transfer Socket::Receive(std::span<uint8_t> bytes) {
  return ToTransfer(recv(descriptor, bytes.data(), bytes.size(), 0));
}

Socket::Transfer Socket::Send(std::span<const uint8_t> bytes) {
  return ToTransfer(send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

Socket::Transfer Socket::ReceiveFrom(std::span<uint8_t> bytes, IPEndPoint& sender) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const Transfer received = ToTransfer(recvfrom(descriptor, bytes.data(), bytes.size(), 0,
                                                reinterpret_cast<sockaddr*>(&address), &length));
  if (received.error == SocketError::Success) {
    sender = ToEndPoint(&address, length);
  }
  return received;
}

Socket::Transfer Socket::SendTo(std::span<const uint8_t> bytes, const IPEndPoint& remote) {
  const AddressList address = ToAddress(remote);
  if (!address) {
    return {SocketError::AddressNotAvailable, 0};
  }
  return ToTransfer(
      sendto(descriptor, bytes.data(), bytes.size(), 0, address->ai_addr, address->ai_addrlen));
}

IPEndPoint Socket::LocalEndPoint() const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  return ToEndPoint(&address, length);
}

std::vector<std::string> AddressesOf(const std::string& host) {
  const AddressList found = Resolve(host.c_str(), 0, 0);
  std::vector<std::string> addresses;
  for (const addrinfo* entry = found.get(); entry; entry = entry->ai_next) {
    addresses.push_back(ToEndPoint(entry->ai_addr, entry->ai_addrlen).Address);
  }
  return addresses;
}

std::vector<std::string> LocalHostAddresses() {
  std::array<char, NI_MAXHOST> name{};
  gethostname(name.data(), name.size() - 1);
  return AddressesOf(name.data());
}

}  // namespace Engine

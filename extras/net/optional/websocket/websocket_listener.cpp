/*
 * Listens on one socket for each local end point and lets several paths share it. Each Poll
 * accepts the waiting connections, then reads on in every pending request until it is answered,
 * refused or late. An answered connection leaves with its link, whose queues may still hold the
 * unsent answer and the first frames, so its new owner must go on using both.
 */
#include "net/optional/websocket/websocket_listener.h"

#include <system_error>

#include "core/log.h"
#include "engine/clock.h"
#include "net/optional/websocket/handshake.h"

namespace ZoModel {
namespace {

constexpr int kBacklog = 128;
constexpr double kPatienceSeconds = 120;

Socket Listen(const IPEndPoint& local, std::string_view prefix) {
  try {
    return Socket::Listen(local, kBacklog);
  } catch (const std::system_error& error) {
    if (error.code() == std::errc::permission_denied) {
      // The system's error stays nested inside the one that carries the advice.
      std::throw_with_nested(std::runtime_error(
          Format("没有权限监听 {0}, 请先用 sysctl net.ipv4.ip_unprivileged_port_start={1} "
                 "为所有用户开放这个端口",
                 prefix, local.Port)));
    }
    throw;
  }
}

}  // namespace

void WebSocketListener::AddPrefix(std::string_view prefix) {
  auto url = WebSocketHandshake::Url::Parse(prefix, "http");
  if (url.host == "+" || url.host == "*") {
    url.host = "127.0.0.1";
  }
  const IPEndPoint local = url.Resolve();
  auto port = std::ranges::find(ports, local, &Port::local);
  if (port == ports.end()) {
    // Listen runs before the insertion, so a failure leaves no port without a socket in the list.
    port = ports.insert(port, {local, Listen(local, prefix)});
  }
  port->paths.push_back(url.path);
}

auto WebSocketListener::Poll() -> std::vector<Upgraded> {
  std::vector<Upgraded> upgraded;
  for (Port& port : ports) {
    AcceptWaiting(port);
    port.requests.remove_if([&](Request& request) {
      try {
        if (!Answer(port, request)) {
          // False keeps the request for the next poll; both an answer and a refusal remove it.
          return false;
        }
        // The link is shared, so it outlives the request that is removed next.
        upgraded.push_back(request.connection);
      } catch (const std::exception& error) {
        // Caught for each request, so that a bad one does not hold up the others.
        Log::Error(error);
        request.connection.link->Queue(WebSocketHandshake::kRefusal);
        request.connection.link->Close();
      }
      return true;
    });
  }
  return upgraded;
}

void WebSocketListener::AcceptWaiting(Port& port) {
  Socket accepted;
  IPEndPoint remote;
  while (port.socket.Accept(accepted, remote) == SocketError::Success) {
    const auto link = MakeRef<BufferedSocket>();
    link->socket = std::move(accepted);
    // The deadline covers the whole request and is not extended when bytes arrive.
    port.requests.push_back({{link, remote}, Clock::Time() + kPatienceSeconds});
  }
}

bool WebSocketListener::Answer(const Port& port, Request& request) {
  const auto& [link, remote] = request.connection;
  const bool isOpen = link->Fill();
  if (!WebSocketHandshake::ReadHead(link->received, request.head)) {
    if (!isOpen || Clock::HasReached(Clock::Time(), request.deadline)) {
      throw std::runtime_error(Format("{0} did not finish its request", remote));
    }
    return false;
  }
  // The added slash lets "/game" match the prefix "/game/", while "/games" becomes "/games/" and
  // does not.
  const std::string path = Format("{0}/", WebSocketHandshake::PathOf(request.head));
  if (std::ranges::none_of(port.paths, [&](const auto& own) { return path.starts_with(own); })) {
    throw std::runtime_error(Format("{0} asked for a path that is not served", remote));
  }
  link->Queue(WebSocketHandshake::Answer(request.head));
  return true;
}

}  // namespace ZoModel

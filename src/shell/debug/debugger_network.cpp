/*
 * Keeps one server and one client as globals behind free functions. The client registers its own
 * Poll when it is constructed, and a connection passes through two members: connecting while the
 * attempt is pending, then link once it has succeeded. Frames that arrive on link go to the
 * listeners under their id.
 */
#include "shell/debug/debugger_network.h"

#include <ifaddrs.h>
#include <netdb.h>

#include <algorithm>
#include <array>
#include <set>

#include "core/text/format.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"

namespace KwFramework {

namespace {

struct TheServer {
  Ref<DebugServer> server = MakeRef<DebugServer>();
};

struct Client {
  Client() {
    EveryFrame(FramePhase::Io, [this] { Poll(); });
  }

  void Poll() {
    if (connecting && connecting.ConnectResult() != SocketError::WouldBlock) {
      // Emptied whatever the result, so after a failed attempt the next Send may start another.
      Socket socket = std::exchange(connecting, {});
      if (socket.ConnectResult() == SocketError::Success) {
        link = DebugLink(std::move(socket));
      }
    }
    for (const DebugFrame& frame : link.Poll()) {
      // Iterates over a copy, because a listener may add another under the same id and so
      // reallocate the vector.
      for (const auto& listener : std::vector(callbackMap[frame.id])) {
        Guarded([&] { listener(frame.content); });
      }
    }
  }

  Socket connecting;
  DebugLink link{Socket()};
  std::map<int32_t, std::vector<Callback<const std::string&>>> callbackMap;
};

}  // namespace

uint16_t Debugger_NetworkServer::Start(uint16_t port) {
  DebugServer& server = *Global<TheServer>().server;
  // A second call keeps the first port, even when it asks for a different one.
  if (server.Port() == 0) {
    server.Listen(port);
    Console::Info(Format("网络调试器启动成功,地址:{0}:{1}", kLoopback, server.Port()));
  }
  return server.Port();
}

void Debugger_NetworkServer::AddLogicProcess(int32_t id, DebugServer::Processor callback) {
  Global<TheServer>().server->AddLogicProcess(id, std::move(callback));
}

void Debugger_NetworkClient::Connect(const std::string& ip, uint16_t port) {
  auto& client = Global<Client>();
  client.connecting = Socket::Connect(IPEndPoint::Parse(ip, port));
  // The old link goes with its unsent bytes and half-received frame, so nothing of them mixes into
  // the new connection.
  client.link = DebugLink(Socket());
}

void Debugger_NetworkClient::Send(int32_t id, std::string content) {
  auto& client = Global<Client>();
  if (client.link.IsOpen()) {
    client.link.Send({id, std::move(content)});
  } else if (!client.connecting) {
    Connect(kLoopback, kDefaultPort);
  }
}

void Debugger_NetworkClient::AddListener(int32_t id, Callback<const std::string&> callback) {
  auto& listeners = Global<Client>().callbackMap[id];
  if (std::ranges::find(listeners, callback) == listeners.end()) {
    listeners.push_back(std::move(callback));
  }
}

std::string DebuggerNetworkTools::GetIP(AddressFam family) {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) {
    return {};
  }
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, &freeifaddrs);
  const int wanted = family == AddressFam::IPv4 ? AF_INET : AF_INET6;
  const socklen_t size = wanted == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
  // Lets only the first matching address of an interface through. A later interface overwrites the
  // buffer, so with lo before eth0 the result is that of eth0. The names point into the list that
  // owner frees at the end.
  std::set<std::string_view> interfaces;
  std::array<char, NI_MAXHOST> address{};
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (entry->ifa_addr && entry->ifa_addr->sa_family == wanted &&
        interfaces.insert(entry->ifa_name).second) {
      // NI_NUMERICHOST asks for the digits of the address, so no host name is looked up.
      getnameinfo(entry->ifa_addr, size, address.data(), address.size(), nullptr, 0,
                  NI_NUMERICHOST);
    }
  }
  return address.data();
}

}  // namespace KwFramework

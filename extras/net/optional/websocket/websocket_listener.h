// Takes connections at a set of HTTP prefixes and sees them through their upgrade.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/kit/ref.h"
#include "net/optional/websocket/buffered_socket.h"

namespace ZoModel {

class WebSocketListener {
 public:
  struct Upgraded {
    Ref<BufferedSocket> link;
    IPEndPoint remote;
  };

  // "http://127.0.0.1:8080/game/"; the hosts "+" and "*" stand for loopback. Throws when it cannot
  // listen there.
  void AddPrefix(std::string_view prefix);
  // That of the first prefix.
  IPEndPoint LocalEndPoint() const { return ports.front().socket.LocalEndPoint(); }

  // The connections whose upgrade is answered now. A bad request is logged and refused.
  std::vector<Upgraded> Poll();

 private:
  struct Request {
    Upgraded connection;
    double deadline = 0;
    std::string head;
  };

  struct Port {
    IPEndPoint local;
    Socket socket;
    std::vector<std::string> paths;
    std::list<Request> requests;
  };

  static void AcceptWaiting(Port& port);
  // Whether the request is complete. Throws when it is bad or late.
  static bool Answer(const Port& port, Request& request);

  std::list<Port> ports;
};

}  // namespace ZoModel

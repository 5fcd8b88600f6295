// The HTTP exchange that opens a WebSocket connection (RFC 6455, section 4).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/socket/end_point.h"
#include "net/framing/circular_buffer.h"

namespace ZoModel::WebSocketHandshake {

struct Url {
  // Throws std::invalid_argument unless it reads "SCHEME://host[:port][/path]".
  static Url Parse(std::string_view text, std::string_view scheme);

  // Prefers IPv4. Throws when the host is unknown.
  Engine::IPEndPoint Resolve() const;

  // The host and the port, as they were written.
  std::string authority;
  std::string host;
  uint16_t port = 0;
  std::string path;
};

// Moves bytes into `head` up to the blank line, and tells whether it has come. Throws when the head
// grows unreasonably long.
bool ReadHead(CircularBuffer& received, std::string& head);

// The client's side. CheckAnswer throws unless the server has agreed.
std::string NewKey();
std::string Request(const Url& url, std::string_view key);
void CheckAnswer(std::string_view head, std::string_view key);

// The server's side. Answer throws unless the head asks for an upgrade.
std::string_view PathOf(std::string_view head);
std::string Answer(std::string_view head);
inline constexpr std::string_view kRefusal =
    "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

}  // namespace ZoModel::WebSocketHandshake

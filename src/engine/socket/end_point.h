// A numeric IP address and a port.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

struct IPEndPoint {
  // Looks up no names. Throws std::invalid_argument unless `host` is an IPv4 or IPv6 address and
  // `port` is from 0 to 65535.
  static IPEndPoint Parse(const std::string& host, int port);

  // "10.0.0.5:900"
  std::string ToString() const;
  bool operator==(const IPEndPoint&) const = default;

  std::string Address;
  uint16_t Port = 0;
};

}  // namespace Engine

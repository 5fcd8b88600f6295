#include "engine/socket/end_point.h"

#include <arpa/inet.h>
#include <fmt/core.h>

#include <stdexcept>
#include <utility>

namespace Engine {

IPEndPoint IPEndPoint::Parse(const std::string& host, int port) {
  in6_addr parsed{};
  if (inet_pton(AF_INET, host.c_str(), &parsed) != 1 &&
      inet_pton(AF_INET6, host.c_str(), &parsed) != 1) {
    throw std::invalid_argument("not a numeric IP address: " + host);
  }
  if (!std::in_range<uint16_t>(port)) {
    throw std::invalid_argument(fmt::format("not a port: {}", port));
  }
  return {host, static_cast<uint16_t>(port)};
}

std::string IPEndPoint::ToString() const {
  return fmt::format("{}:{}", Address, Port);
}

}  // namespace Engine

#include "net/transport/network_helper.h"

#include "core/text/format.h"
#include "engine/socket/socket.h"

namespace ZoModel {

IPEndPoint NetworkHelper::ToIPEndPoint(std::string_view host, int port) {
  return IPEndPoint::Parse(std::string(host), port);
}

IPEndPoint NetworkHelper::ToIPEndPoint(std::string_view address) {
  const size_t colon = address.rfind(':');
  const auto port = colon == address.npos ? std::nullopt : ParseInt(address.substr(colon + 1));
  if (!port) {
    throw std::invalid_argument(Format("the address has no port: {0}", address));
  }
  return ToIPEndPoint(address.substr(0, colon), *port);
}

std::vector<std::string> NetHelper::GetAddressIPs() {
  return LocalHostAddresses();
}

}  // namespace ZoModel

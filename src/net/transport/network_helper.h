// Addresses as the settings and the realm server write them.
#pragma once

#include <string_view>
#include <vector>

#include "core/namespaces.h"
#include "engine/socket/end_point.h"

namespace ZoModel {

namespace NetworkHelper {

// Both throw unless the host is a numeric address and the port a decimal one.
IPEndPoint ToIPEndPoint(std::string_view host, int port);
// "10.0.0.5:900", split at the last colon.
IPEndPoint ToIPEndPoint(std::string_view address);

}  // namespace NetworkHelper

namespace NetHelper {

std::vector<std::string> GetAddressIPs();

}  // namespace NetHelper

// What the device reports about its network.
namespace NetworkType {
inline constexpr int None = 0;
inline constexpr int Wifi = 1;
inline constexpr int Mobile = 2;
}  // namespace NetworkType

}  // namespace ZoModel

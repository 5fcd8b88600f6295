// A developer's channel into the running client: a server that answers texts by message id, and its
// client. Processors and listeners run on the main thread. The game opens neither end.
#pragma once

#include <optional>

#include "core/text/json_helper.h"
#include "shell/debug/debug_link.h"

namespace KwFramework {

namespace Debugger_NetworkServer {

// Does nothing when it runs already. Returns the port on which it listens.
uint16_t Start(uint16_t port);
void AddLogicProcess(int32_t id, DebugServer::Processor callback);

}  // namespace Debugger_NetworkServer

namespace Debugger_NetworkClient {

inline constexpr uint16_t kDefaultPort = 10001;

void Connect(const std::string& ip, uint16_t port);
// Without a connection it drops the message, and connects to the default port on loopback unless a
// connection is on its way.
void Send(int32_t id, std::string content);
void AddListener(int32_t id, Callback<const std::string&> callback);

}  // namespace Debugger_NetworkClient

namespace DebuggerNetworkTools {

enum class AddressFam { IPv4, IPv6 };

// The first address of the last interface that has one, or else "".
std::string GetIP(AddressFam family);

// A record as BSON. Both give nothing on failure.
template <Record T>
std::vector<uint8_t> SerializeByBinary(const T& object) try {
  return BsonHelper::ToBson(object);
} catch (const std::exception&) {
  return {};
}

template <Record T>
std::optional<T> DeSerializeByBinary(std::span<const uint8_t> bytes) try {
  return BsonHelper::FromBson<T>(bytes);
} catch (const std::exception&) {
  return std::nullopt;
}

}  // namespace DebuggerNetworkTools
}  // namespace KwFramework

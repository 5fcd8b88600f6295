// A transport: it opens or accepts channels, owns them, and is driven once a frame.
#pragma once

#include <optional>

#include "net/transport/channel.h"

namespace ZoModel {

enum class NetworkProtocol { KCP, TCP, WebSocket };

class AService : public Component {
 public:
  // Empty when there is no such channel.
  virtual Ref<AChannel> GetChannel(int64_t id) const = 0;
  // Both return a channel that has not been started.
  virtual Ref<AChannel> ConnectChannel(const IPEndPoint& remote) = 0;
  virtual Ref<AChannel> ConnectChannel(std::string_view address) = 0;
  // Disposes the channel, if there is one.
  virtual void Remove(int64_t id) = 0;
  // Sends what was queued since the last call.
  virtual void Update() = 0;

  Signal<Ref<AChannel>> AcceptCallback;
};

// A row of the model layer's table that offers a transport beside TCP.
struct TransportRow {
  NetworkProtocol protocol;
  // The service listens when it is given an address.
  Ref<AService> (*create)(std::optional<std::string_view> address);
};

}  // namespace ZoModel

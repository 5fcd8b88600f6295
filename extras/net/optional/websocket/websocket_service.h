// The WebSocket transport. Its addresses are "ws://" URLs; it has no TLS.
#pragma once

#include <map>

#include "net/optional/websocket/websocket_channel.h"
#include "net/optional/websocket/websocket_listener.h"
#include "net/transport/service.h"

namespace ZoModel {

class WService final : public AService {
 public:
  // Given HTTP prefixes, joined by ";", it accepts channels there. If one of them cannot be
  // listened at, that is logged and it accepts none.
  static Ref<AService> Create(std::optional<std::string_view> prefixes);

  IPEndPoint LocalEndPoint() const { return listener.LocalEndPoint(); }

  Ref<AChannel> GetChannel(int64_t id) const override;
  // Throws: an end point is no URL.
  Ref<AChannel> ConnectChannel(const IPEndPoint& remote) override;
  // A host's name is looked up before this returns. A bad URL is logged, and the channel fails.
  Ref<AChannel> ConnectChannel(std::string_view address) override;
  void Remove(int64_t id) override;
  // Receives as well.
  void Update() override;

 private:
  Ref<AChannel> Add(const Ref<WChannel>& channel);
  void OnDispose() override;

  WebSocketListener listener;
  std::map<int64_t, Ref<WChannel>> channels;
};

}  // namespace ZoModel

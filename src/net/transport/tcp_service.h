// The TCP transport. It receives early in the frame, before game code runs, and sends in Update, so
// the packets of one frame leave together.
#pragma once

#include <map>

#include "net/transport/service.h"
#include "net/transport/tcp_channel.h"

namespace ZoModel {

class TService final : public AService {
 public:
  static Ref<TService> Create(int packetSizeLength);
  // Use Create, which also has the sockets polled.
  explicit TService(int packetSizeLength) : PacketSizeLength(packetSizeLength) {}

  // The server's role: each connection that comes in goes to AcceptCallback.
  void Listen(const IPEndPoint& local);
  IPEndPoint LocalEndPoint() const { return acceptor.LocalEndPoint(); }

  Ref<AChannel> GetChannel(int64_t id) const override;
  Ref<AChannel> ConnectChannel(const IPEndPoint& remote) override;
  Ref<AChannel> ConnectChannel(std::string_view address) override;
  void Remove(int64_t id) override;
  void Update() override;

  void MarkNeedStartSend(int64_t id);

  const int PacketSizeLength;

 private:
  Ref<TChannel> AddChannel(const IPEndPoint& remote, Socket accepted);
  void Poll();
  void AcceptWaiting();
  void OnDispose() override;

  std::map<int64_t, Ref<TChannel>> idChannels;
  Socket acceptor;
  std::vector<int64_t> needStartSendChannel;
  // What a pass walks, as a channel's callbacks may open, close and mark others.
  std::vector<int64_t> passIds;
};

}  // namespace ZoModel

// The KCP transport: one UDP socket, whose datagrams find their channels by connection number.
#pragma once

#include <map>

#include "net/optional/kcp/kcp_channel.h"
#include "net/transport/service.h"

namespace ZoModel {

class KService final : public AService {
 public:
  // Given an "ip:port", it accepts channels there. Throws when it cannot bind.
  static Ref<AService> Create(std::optional<std::string_view> address);
  KService(const IPEndPoint& local, bool accepts);

  IPEndPoint LocalEndPoint() const { return socket->LocalEndPoint(); }

  Ref<AChannel> GetChannel(int64_t id) const override;
  Ref<AChannel> ConnectChannel(const IPEndPoint& remote) override;
  Ref<AChannel> ConnectChannel(std::string_view address) override;
  void Remove(int64_t id) override;
  // Receives as well.
  void Update() override;

 private:
  void Receive();
  void Route(Proto::ByteView datagram, const IPEndPoint& sender);
  void Accept(uint32_t remoteConn, const IPEndPoint& remote);
  Ref<KChannel> AddChannel(const IPEndPoint& remote, uint32_t localConn,
                           std::optional<uint32_t> remoteConn);
  void OnDispose() override;

  Ref<Socket> socket;
  const bool accepts;
  std::map<int64_t, Ref<KChannel>> localConnChannels;
  uint32_t lastAcceptedConn;
};

}  // namespace ZoModel

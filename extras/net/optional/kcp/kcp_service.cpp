/*
 * Shares one datagram socket among many channels, which it finds by their local connection
 * numbers. Each Update first reads what has arrived and routes it, opening a channel for a new
 * SYN, and then updates the channels, so that an answer can leave in the same round. A channel
 * stays in the table until Remove takes it out or the service is disposed, even if it has closed
 * itself before.
 */
#include "net/optional/kcp/kcp_service.h"

#include <array>

#include "core/helpers/random_helper.h"
#include "core/log.h"
#include "net/transport/network_helper.h"

namespace ZoModel {
namespace {

constexpr int kLowestConn = 1000;
constexpr size_t kLargestDatagram = 8192;
// So that a flood cannot hold up a frame for ever.
constexpr int kMostDatagramsPerFrame = 4096;

bool IsWellFormed(Proto::ByteView datagram) {
  // An empty datagram becomes type 0, which matches no case. Route relies on these lengths when it
  // takes the numbers off the front. The 9 bytes of a MSG are its type and both connection
  // numbers.
  switch (KcpProtocalType{datagram.empty() ? uint8_t{0} : datagram.front()}) {
    case KcpProtocalType::SYN:
      return datagram.size() == 5;
    case KcpProtocalType::ACK:
      return datagram.size() == 9;
    case KcpProtocalType::FIN:
      return datagram.size() == 13;
    case KcpProtocalType::MSG:
      return datagram.size() >= 9;
  }
  return false;
}

}  // namespace

Ref<AService> KService::Create(std::optional<std::string_view> address) {
  // Without an address the system picks the port, and the service only connects and turns every
  // SYN away.
  return Construct<KService>(NetworkHelper::ToIPEndPoint(address.value_or("0.0.0.0:0")),
                             address.has_value());
}

KService::KService(const IPEndPoint& local, bool accepts)
    : socket(MakeRef<Socket>(Socket::BindDatagrams(local))),
      accepts(accepts),
      lastAcceptedConn(kLowestConn) {}

Ref<AChannel> KService::GetChannel(int64_t id) const {
  const auto entry = localConnChannels.find(id);
  return entry == localConnChannels.end() ? nullptr : entry->second;
}

Ref<AChannel> KService::ConnectChannel(const IPEndPoint& remote) {
  uint32_t conn = 0;
  do {
    // The accepting end knows a repeated SYN by this number and the address. A random number makes
    // it unlikely that a new channel from the same address is taken for an old one.
    conn = RandomHelper::RandomNumber(kLowestConn, INT32_MAX);
  } while (localConnChannels.contains(conn));
  return AddChannel(remote, conn, std::nullopt);
}

Ref<AChannel> KService::ConnectChannel(std::string_view address) {
  return ConnectChannel(NetworkHelper::ToIPEndPoint(address));
}

Ref<KChannel> KService::AddChannel(const IPEndPoint& remote, uint32_t localConn,
                                   std::optional<uint32_t> remoteConn) {
  const auto channel = Construct<KChannel>(RefTo(this), socket, remote, localConn, remoteConn);
  localConnChannels.emplace(channel->Id, channel);
  return channel;
}

void KService::Remove(int64_t id) {
  // Out of the table before it is disposed, so a listener that asks for the same removal finds
  // nothing. An unknown id is ignored.
  if (const auto entry = localConnChannels.extract(id)) {
    entry.mapped()->Dispose();
  }
}

void KService::Update() {
  // Listeners may close channels, and even the service.
  const Ref<KService> self = RefTo(this);
  Receive();
  // The copy keeps the loop valid and its channels alive when a listener adds or removes some. One
  // disposed meanwhile is closed, so its Update does nothing; a new one waits for the next round.
  for (const auto& [id, channel] : std::map(localConnChannels)) {
    channel->Update();
  }
}

void KService::Receive() {
  std::array<uint8_t, kLargestDatagram> cache{};
  IPEndPoint sender;
  // Routing a datagram may run a listener that disposes the service, which clears `socket`.
  for (int i = 0; i < kMostDatagramsPerFrame && socket; ++i) {
    const Socket::Transfer received = socket->ReceiveFrom(cache, sender);
    if (received.error != SocketError::Success) {
      if (received.error != SocketError::WouldBlock) {
        Log::Error(std::runtime_error(Format("cannot receive: {0}", received.error)));
      }
      return;
    }
    Route(std::span(cache).first(received.count), sender);
  }
}

void KService::Route(Proto::ByteView datagram, const IPEndPoint& sender) {
  if (!IsWellFormed(datagram)) {
    return;
  }
  const KcpProtocalType type{TakeLittleEndian<uint8_t>(datagram)};
  const auto senderConn = TakeLittleEndian<uint32_t>(datagram);
  if (type == KcpProtocalType::SYN) {
    Accept(senderConn, sender);
    return;
  }
  // Taken before the receiver's number is read off, because the segments of a MSG begin with that
  // number and the Kcp reads it as part of them.
  const Proto::ByteView rest = datagram;
  const auto channel = GetChannel(TakeLittleEndian<uint32_t>(datagram)).As<KChannel>();
  // The number alone is not enough: a datagram from another address is dropped.
  if (channel && channel->RemoteAddress == sender) {
    channel->Handle(type, senderConn, rest);
  }
}

void KService::Accept(uint32_t remoteConn, const IPEndPoint& remote) {
  // A repeat may straggle in long after the handshake.
  const auto isRepeat = [&](const auto& entry) {
    return entry.second->RemoteConn() == remoteConn && entry.second->RemoteAddress == remote;
  };
  // A repeat needs no answer here, as the channel repeats its ACK from its own Update while it is
  // handshaking.
  if (!accepts || std::ranges::any_of(localConnChannels, isRepeat)) {
    return;
  }
  do {
    // The first accepted channel gets 1001. Numbers that ConnectChannel has drawn share the table
    // and are skipped.
    ++lastAcceptedConn;
  } while (localConnChannels.contains(lastAcceptedConn));
  // The channel is not started yet, and until its Start is called it sends no ACK and ignores what
  // arrives.
  AcceptCallback.Raise(AddChannel(remote, lastAcceptedConn, remoteConn));
}

void KService::OnDispose() {
  // The table is emptied first, so a listener that calls Remove does not disturb the loop.
  for (const auto& [id, channel] : std::exchange(localConnChannels, {})) {
    channel->Dispose();
  }
  socket = nullptr;
}

}  // namespace ZoModel

#include "net/transport/tcp_service.h"

#include <algorithm>

#include "core/log.h"
#include "engine/frame.h"
#include "net/transport/network_helper.h"

namespace ZoModel {
namespace {

constexpr int kBacklog = 1000;

}  // namespace

Ref<TService> TService::Create(int packetSizeLength) {
  const auto service = Construct<TService>(packetSizeLength);
  EveryFrame(FramePhase::Io, Action(service.Get(), &TService::Poll));
  return service;
}

void TService::Listen(const IPEndPoint& local) {
  acceptor = Socket::Listen(local, kBacklog);
}

Ref<AChannel> TService::GetChannel(int64_t id) const {
  const auto entry = idChannels.find(id);
  return entry == idChannels.end() ? nullptr : entry->second;
}

Ref<AChannel> TService::ConnectChannel(const IPEndPoint& remote) {
  return AddChannel(remote, {});
}

Ref<AChannel> TService::ConnectChannel(std::string_view address) {
  return ConnectChannel(NetworkHelper::ToIPEndPoint(address));
}

Ref<TChannel> TService::AddChannel(const IPEndPoint& remote, Socket accepted) {
  const auto channel = Construct<TChannel>(RefTo(this), remote, std::move(accepted));
  idChannels.emplace(channel->Id, channel);
  return channel;
}

void TService::Remove(int64_t id) {
  if (const auto entry = idChannels.extract(id)) {
    entry.mapped()->Dispose();
  }
}

void TService::MarkNeedStartSend(int64_t id) {
  if (std::ranges::find(needStartSendChannel, id) == needStartSendChannel.end()) {
    needStartSendChannel.push_back(id);
  }
}

void TService::Update() {
  passIds = needStartSendChannel;
  needStartSendChannel.clear();
  for (const int64_t id : passIds) {
    const auto channel = GetChannel(id).As<TChannel>();
    if (channel && !channel->IsSending()) {
      Guarded([&] { channel->StartSend(); });
    }
  }
}

void TService::Poll() {
  AcceptWaiting();
  passIds.clear();
  for (const auto& [id, channel] : idChannels) {
    passIds.push_back(id);
  }
  for (const int64_t id : passIds) {
    if (const auto channel = GetChannel(id).As<TChannel>()) {
      Guarded([&] { channel->Poll(); });
    }
  }
}

void TService::AcceptWaiting() {
  while (acceptor) {
    Socket accepted;
    IPEndPoint remote;
    const SocketError result = acceptor.Accept(accepted, remote);
    if (result != SocketError::Success) {
      if (result != SocketError::WouldBlock) {
        Log::Error("accept error {0}", result);
      }
      return;
    }
    AcceptCallback.Raise(AddChannel(remote, std::move(accepted)));
  }
}

void TService::OnDispose() {
  for (const auto& [id, channel] : std::exchange(idChannels, {})) {
    channel->Dispose();
  }
  acceptor = {};
}

}  // namespace ZoModel

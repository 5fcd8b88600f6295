// One connection that carries whole packets, whatever the transport. It only reports what goes
// wrong: closing it is up to its owner.
#pragma once

#include "core/components/component.h"
#include "engine/kit/signal.h"
#include "engine/socket/end_point.h"
#include "proto/codec.h"

namespace ZoModel {

class AService;

enum class ChannelType { Connect, Accept };

class AChannel : public ComponentWithId {
 public:
  // Nothing reaches the network before this.
  virtual void Start() = 0;
  // Queues an opcode and a body. Throws when the channel is disposed or the packet is too large.
  virtual void Send(Proto::ByteView packet) = 0;

  // Empty once the service is gone.
  Ref<AService> Service() const { return service.Lock(); }

  const ZoModel::ChannelType ChannelType;
  const IPEndPoint RemoteAddress;
  // Why the connection ended: an ErrorCode or a SocketError. 0 when its owner closed it.
  int32_t Error = 0;
  // Where the session builds each packet that it sends.
  Proto::Bytes Stream;

  Signal<AChannel&, int32_t> ErrorCallback;
  // The packet is valid during the call.
  Callback<Proto::ByteView> ReadCallback;

 protected:
  AChannel(const Ref<AService>& service, ZoModel::ChannelType type, IPEndPoint remote);

  void OnRead(Proto::ByteView packet) const;
  void OnError(int32_t code);
  void OnDispose() override;

 private:
  WeakRef<AService> service;
};

}  // namespace ZoModel

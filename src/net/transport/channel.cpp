#include "net/transport/channel.h"

#include "core/helpers/id_generater.h"
#include "net/transport/service.h"

namespace ZoModel {

AChannel::AChannel(const Ref<AService>& service, ZoModel::ChannelType type, IPEndPoint remote)
    : ComponentWithId(IdGenerater::GenerateId()),
      ChannelType(type),
      RemoteAddress(std::move(remote)),
      service(service) {}

void AChannel::OnRead(Proto::ByteView packet) const {
  Guarded([&] { ReadCallback(packet); });
}

void AChannel::OnError(int32_t code) {
  Error = code;
  ErrorCallback.Raise(*this, code);
}

void AChannel::OnDispose() {
  if (const Ref<AService> owner = Service()) {
    owner->Remove(Id);
  }
}

}  // namespace ZoModel

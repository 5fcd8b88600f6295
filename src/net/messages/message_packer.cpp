#include "net/messages/message_packer.h"

namespace ZoModel {
namespace {

Proto::MessagePool& PoolFor(uint16_t opcode) {
  if (OpcodeHelper::IsClientHotfixMessage(opcode)) {
    return ZoHotfix::MessagePool::Instance();
  }
  return MessagePool::Instance();
}

}  // namespace

void ProtobufPacker::SerializeTo(MessageView message, Proto::Bytes& stream) const {
  message.AppendTo(stream);
}

void ProtobufPacker::DeserializeFrom(const MessageInfo& instance, Proto::ByteView body) const {
  const MessageClass& type = MessageClass::Of(instance.Opcode);
  // A Value shows its object as constant, which is all that listeners should see of it.
  type.decode(body, const_cast<void*>(type.addressOf(instance.Message)), PoolFor(type.opcode));
}

}  // namespace ZoModel

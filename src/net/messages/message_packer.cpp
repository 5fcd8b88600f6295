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
  MessageClass::Of(instance.Opcode).decode(body, instance.Message, PoolFor(instance.Opcode));
}

}  // namespace ZoModel

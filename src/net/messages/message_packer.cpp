/*
 * Turns messages into protobuf bodies and back. The IMessagePacker overloads that return a result
 * make an empty target and pass it to the two virtual ones, so a packer implements just those, and
 * the ProtobufHelper functions take the same path through a temporary ProtobufPacker.
 */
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

Proto::Bytes IMessagePacker::SerializeTo(MessageView message) const {
  Proto::Bytes bytes;
  SerializeTo(message, bytes);
  return bytes;
}

Value IMessagePacker::DeserializeFrom(const MessageClass& type, Proto::ByteView body) const {
  const MessageInfo made{type.opcode, type.create()};
  DeserializeFrom(made, body);
  return made.Message;
}

void ProtobufPacker::SerializeTo(MessageView message, Proto::Bytes& stream) const {
  // Bytes already in the stream stay, which Session::Send needs, since Packet::Begin has worked on
  // the same stream before.
  message.AppendTo(stream);
}

void ProtobufPacker::DeserializeFrom(const MessageInfo& instance, Proto::ByteView body) const {
  const MessageClass& type = MessageClass::Of(instance.Opcode);
  // A Value shows its object as constant, which is all that listeners should see of it.
  type.decode(body, const_cast<void*>(type.addressOf(instance.Message)), PoolFor(type.opcode));
}

Proto::Bytes ProtobufHelper::ToBytes(MessageView message) {
  return ProtobufPacker().SerializeTo(message);
}

void ProtobufHelper::ToStream(MessageView message, Proto::Bytes& stream) {
  ProtobufPacker().SerializeTo(message, stream);
}

Value ProtobufHelper::FromBytes(const MessageClass& type, Proto::ByteView body) {
  return ProtobufPacker().DeserializeFrom(type, body);
}

void ProtobufHelper::FromBytes(const MessageInfo& instance, Proto::ByteView body) {
  ProtobufPacker().DeserializeFrom(instance, body);
}

}  // namespace ZoModel

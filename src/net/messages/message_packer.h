// How a session turns messages into bodies and back.
#pragma once

#include "engine/kit/global.h"
#include "net/messages/message_class.h"
#include "proto/message_pool.h"

namespace Zo {

template <class Layer>
class MessagePool : public Proto::MessagePool {
 public:
  static MessagePool& Instance() { return Global<MessagePool>(); }
};

}  // namespace Zo

namespace ZoModel {

using MessagePool = Zo::MessagePool<Zo::ModelLayer>;

class IMessagePacker {
 public:
  virtual ~IMessagePacker() = default;

  // Appends to `stream`.
  virtual void SerializeTo(MessageView message, Proto::Bytes& stream) const = 0;
  // Replaces every field of `instance`. Throws when the body is malformed.
  virtual void DeserializeFrom(const MessageInfo& instance, Proto::ByteView body) const = 0;

  // The same into new bytes, and into a new message.
  Proto::Bytes SerializeTo(MessageView message) const;
  Value DeserializeFrom(const MessageClass& type, Proto::ByteView body) const;
};

class ProtobufPacker final : public IMessagePacker {
 public:
  using IMessagePacker::DeserializeFrom;
  using IMessagePacker::SerializeTo;

  void SerializeTo(MessageView message, Proto::Bytes& stream) const override;
  void DeserializeFrom(const MessageInfo& instance, Proto::ByteView body) const override;
};

// The protobuf packer's four operations, for a caller that has no network at hand.
namespace ProtobufHelper {

Proto::Bytes ToBytes(MessageView message);
void ToStream(MessageView message, Proto::Bytes& stream);
Value FromBytes(const MessageClass& type, Proto::ByteView body);
void FromBytes(const MessageInfo& instance, Proto::ByteView body);

}  // namespace ProtobufHelper
}  // namespace ZoModel

namespace ZoHotfix {
using MessagePool = Zo::MessagePool<Zo::HotfixLayer>;
}

// A message whose class is known only at run time, and the table of what can be done with each.
#pragma once

#include <span>
#include <typeinfo>

#include "core/namespaces.h"
#include "engine/kit/value.h"
#include "proto/codec.h"

namespace ZoModel {

// The fields that every response has.
struct ResponseHeader {
  int32_t Error = 0;
  std::string Message;
  int32_t RpcId = 0;
};

struct MessageClass {
  // Every class of the schema, records included.
  static std::span<const MessageClass> All();
  // Throws std::out_of_range when no class has the opcode.
  static const MessageClass& Of(uint16_t opcode);

  uint16_t opcode;
  const std::type_info* type;
  Value (*create)();
  void (*encode)(const void* message, Proto::Bytes& bytes);
  void (*decode)(Proto::ByteView body, void* message, Proto::MessagePool& pool);
  const void* (*addressOf)(const Value& instance);
  // Both hide the secret fields. Only the model layer's classes have the second.
  void (*dump)(std::string& text, const void* message);
  std::string (*toJson)(const void* message);
  // Null unless the class is a response.
  ResponseHeader (*headerOf)(const void* message);
};

// A received message: the registry's instance, which the next one of its opcode overwrites.
struct MessageInfo {
  uint16_t Opcode;
  Value Message;
};

// Refers to a message for the length of a call.
class MessageView {
 public:
  template <Proto::Encodable T>
  MessageView(const T& message) : type(MessageClass::Of(T::kOpcode)), message(&message) {}
  MessageView(const MessageInfo& info)
      : type(MessageClass::Of(info.Opcode)), message(type.addressOf(info.Message)) {}

  uint16_t Opcode() const { return type.opcode; }
  void AppendTo(Proto::Bytes& bytes) const { type.encode(message, bytes); }
  std::string ToString() const;
  std::string ToJson() const { return type.toJson ? type.toJson(message) : ToString(); }

  // Empty unless it is a response.
  std::optional<ResponseHeader> AsResponse() const {
    return type.headerOf ? std::optional(type.headerOf(message)) : std::nullopt;
  }

 private:
  const MessageClass& type;
  const void* message;
};

namespace OpcodeHelper {

constexpr bool IsClientHotfixMessage(uint16_t opcode) {
  constexpr uint16_t kLastModelOpcode = 10000;
  return opcode > kLastModelOpcode;
}

// The place to silence a message that floods the log. None does so far.
constexpr bool IsNeedDebugLogMessage(uint16_t /*opcode*/) {
  return true;
}

}  // namespace OpcodeHelper

// Writes a message that was sent or received to the log.
void LogTraffic(uint16_t opcode, MessageView message);

}  // namespace ZoModel

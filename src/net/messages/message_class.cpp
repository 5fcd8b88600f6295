/*
 * Builds a constant table with an entry for each message class, whose function pointers do typed
 * work on an untyped message. Operations supplies the functions, and MakeClass leaves null those
 * that do not apply to a class. MessageView and LogTraffic reach a message through its entry.
 */
#include "net/messages/message_class.h"

#include <algorithm>
#include <array>

#include "core/log.h"
#include "core/text/json_helper.h"
#include "proto/messages.h"

namespace ZoModel {
namespace {

// One kind of owner for every class, where MakeRef would compile one for each.
[[gnu::noinline]] std::shared_ptr<void> Own(void* message, void (*destroy)(void*)) {
  return {message, destroy};
}

// Kept thin, as it is compiled once for each of some three hundred classes.
template <class T>
struct Operations {
  static const T& Cast(const void* message) { return *static_cast<const T*>(message); }

  static Value Create() {
    // Captures nothing, so it converts to the function pointer that Own takes. It restores the
    // type, without which the message could not be deleted.
    const auto destroy = [](void* message) { delete static_cast<T*>(message); };
    return Ref<T>(std::static_pointer_cast<T>(Own(new T, destroy)));
  }

  static const void* AddressOf(const Value& instance) { return &instance.As<T>(); }
  static void Encode(const void* m, Proto::Bytes& bytes) { Proto::Encode(Cast(m), bytes); }
  static void Dump(std::string& text, const void* m) { Dumper::DoDump(text, Cast(m)); }
  static std::string ToJson(const void* m) { return JsonHelper::ToJson(Cast(m)); }

  static void Decode(Proto::ByteView body, void* message, Proto::MessagePool& pool) {
    Proto::Decode(body, *static_cast<T*>(message), &pool);
  }

  static ResponseHeader HeaderOf(const void* m) {
    return {Cast(m).Error, Cast(m).Message, Cast(m).RpcId};
  }
};

template <class T>
constexpr MessageClass MakeClass() {
  using Of = Operations<T>;
  MessageClass made{.opcode = T::kOpcode,
                    .type = &typeid(T),
                    .create = Of::Create,
                    .encode = Of::Encode,
                    .decode = Of::Decode,
                    .addressOf = Of::AddressOf,
                    .dump = Of::Dump};
  // Decided at compile time: opcode 10000 still gets a toJson, while 10001 keeps null and
  // MessageView::ToJson falls back to the dump.
  if constexpr (!OpcodeHelper::IsClientHotfixMessage(T::kOpcode)) {
    made.toJson = Of::ToJson;
  }
  if constexpr (IResponse<T>) {
    made.headerOf = Of::HeaderOf;
  }
  return made;
}

constexpr auto kClasses = [] {
  std::array<MessageClass, Proto::kClassCount> classes{};
  auto next = classes.begin();
  // The classes must come in ascending order of opcode, because Of searches the table by halves.
  Proto::ForEachClass([&]<class T>() { *next++ = MakeClass<T>(); });
  return classes;
}();

}  // namespace

std::span<const MessageClass> MessageClass::All() {
  return kClasses;
}

const MessageClass& MessageClass::Of(uint16_t opcode) {
  const auto found = std::ranges::lower_bound(kClasses, opcode, {}, &MessageClass::opcode);
  // The search stops at the first opcode that is not lower, so one that falls in a gap lands on
  // the next class and has to be turned away here.
  if (found == kClasses.end() || found->opcode != opcode) {
    throw std::out_of_range(Format("no message has the opcode {0}", opcode));
  }
  return *found;
}

std::string MessageView::ToString() const {
  std::string text;
  type.dump(text, message);
  return text;
}

void LogTraffic(uint16_t opcode, MessageView message) {
  if (OpcodeHelper::IsNeedDebugLogMessage(opcode)) {
    Log::Debug(message.ToString());
  }
}

}  // namespace ZoModel

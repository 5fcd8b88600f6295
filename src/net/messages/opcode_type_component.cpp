/*
 * Fills two tables from MessageClass::All(), one from type to opcode and one from opcode to a
 * ready instance, and answers lookups from them. Session::Decode takes its target from here.
 */
#include "net/messages/opcode_type_component.h"

#include "core/text/format.h"

namespace Zo {

template <class Layer>
void OpcodeTypeComponent<Layer>::Load() {
  for (const MessageClass& message : MessageClass::All()) {
    opcodeTypes[*message.type] = message.opcode;
    typeMessages[message.opcode] = message.create();
  }
}

template <class Layer>
uint16_t OpcodeTypeComponent<Layer>::GetOpcode(std::type_index type) const {
  const auto entry = opcodeTypes.find(type);
  return entry == opcodeTypes.end() ? 0 : entry->second;
}

template <class Layer>
const std::type_info* OpcodeTypeComponent<Layer>::GetType(uint16_t opcode) const {
  const auto entry = typeMessages.find(opcode);
  return entry == typeMessages.end() ? nullptr : &entry->second.Type();
}

template <class Layer>
Value OpcodeTypeComponent<Layer>::GetInstance(uint16_t opcode) const {
  const auto entry = typeMessages.find(opcode);
  if (entry == typeMessages.end()) {
    throw std::out_of_range(Format("the opcode {0} is not registered", opcode));
  }
  // The Value refers to the registry's own object, so decoding the next message of this opcode
  // overwrites what an earlier receiver still holds.
  return entry->second;
}

template class OpcodeTypeComponent<ModelLayer>;
template class OpcodeTypeComponent<HotfixLayer>;

}  // namespace Zo

// A layer's registry of message classes, with the one instance of each that is decoded into.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "core/components/component.h"
#include "net/messages/message_class.h"

namespace Zo {

template <class Layer>
class OpcodeTypeComponent : public Component<Layer> {
 public:
  // Starts over with new instances.
  void Load();

  // 0 for a class that is no message.
  uint16_t GetOpcode(std::type_index type) const;
  // Null for an opcode that no class has.
  const std::type_info* GetType(uint16_t opcode) const;
  // Throws std::out_of_range for such an opcode.
  Value GetInstance(uint16_t opcode) const;

 private:
  std::unordered_map<std::type_index, uint16_t> opcodeTypes;
  std::unordered_map<uint16_t, Value> typeMessages;
};

}  // namespace Zo

namespace ZoModel {
using OpcodeTypeComponent = Zo::OpcodeTypeComponent<Zo::ModelLayer>;
}

namespace ZoHotfix {
using OpcodeTypeComponent = Zo::OpcodeTypeComponent<Zo::HotfixLayer>;
}

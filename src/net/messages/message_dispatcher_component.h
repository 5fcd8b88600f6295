// Runs a layer's handlers for each pushed message. It is added after the layer's opcode registry.
#pragma once

#include <unordered_map>

#include "net/messages/message_handler.h"

namespace Zo {

template <class Layer>
class MessageDispatcherComponent : public Component<Layer> {
 public:
  // Makes the handlers of the layer's table, in place of the earlier ones.
  void Load();
  void RegisterHandler(uint16_t opcode, Ref<IMHandler<Layer>> handler);
  // What one handler throws is logged, and the next still runs.
  void Handle(const Ref<ZoModel::Session>& session, const MessageInfo& info);
  size_t CountHandlers(uint16_t opcode) const;

 private:
  std::unordered_map<uint16_t, std::vector<Ref<IMHandler<Layer>>>> handlers;
};

}  // namespace Zo

namespace ZoModel {
using MessageDispatcherComponent = Zo::MessageDispatcherComponent<Zo::ModelLayer>;
}

namespace ZoHotfix {
using MessageDispatcherComponent = Zo::MessageDispatcherComponent<Zo::HotfixLayer>;
}

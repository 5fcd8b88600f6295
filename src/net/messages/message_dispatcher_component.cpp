/*
 * Maps each opcode to a list of handlers and runs that list for a message. Load creates the
 * handlers from the layer's rows and asks the OpcodeTypeComponent on the same entity for their
 * opcodes, so that registry has to be present and loaded first. Loading the hotfix layer also puts
 * forwarding proxies into the model scene's dispatcher, through which a message decoded by the
 * model layer reaches hotfix handlers.
 */
#include "net/messages/message_dispatcher_component.h"

#include "core/components/game.h"
#include "net/messages/opcode_type_component.h"

namespace Zo {
namespace {

// Lets hotfix code handle a message of the model layer.
void RegisterProxy(const Ref<ZoHotfix::IMHandler>& handler) {
  const auto dispatcher =
      ZoModel::Game::Scene()->GetComponent<ZoModel::MessageDispatcherComponent>();
  const auto registry = ZoModel::Game::Scene()->GetComponent<ZoModel::OpcodeTypeComponent>();
  const uint16_t opcode = registry ? registry->GetOpcode(handler->GetMessageType()) : 0;
  if (dispatcher && opcode != 0) {
    // The capture holds a reference to the handler, so it lives as long as the proxy does.
    const auto forward = [handler](const Ref<Session>& session, const Value& message) {
      handler->Handle(session, message);
    };
    dispatcher->RegisterHandler(opcode,
                                MakeRef<ZoModel::MessageProxy>(handler->GetMessageType(), forward));
  }
}

void LogUnhandled(ModelLayer, const MessageInfo& info) {
  ZoModel::Log::Error("消息没有处理: {0} {1}", info.Opcode, MessageView(info).ToJson());
}

void LogUnhandled(HotfixLayer, const MessageInfo& info) {
  ZoHotfix::Log::Error("消息 {0} 没有处理", FullTypeName(info.Message.Type()));
}

}  // namespace

template <class Layer>
void MessageDispatcherComponent<Layer>::Load() {
  handlers.clear();
  const auto registry = this->GetEntity()->template GetComponent<OpcodeTypeComponent<Layer>>();
  for (const auto& row :
       Game<Layer>::EventSystem()->template GetTypes<MessageHandlerRow<Layer>>()) {
    const Ref<IMHandler<Layer>> handler = row.create();
    const uint16_t opcode = registry->GetOpcode(handler->GetMessageType());
    if (opcode != 0) {
      RegisterHandler(opcode, handler);
    }
    // A hotfix handler with opcode 0 is not reported, as its message may be a model class, whose
    // opcode RegisterProxy looks up in the model registry.
    if constexpr (std::same_as<Layer, HotfixLayer>) {
      RegisterProxy(handler);
    } else if (opcode == 0) {
      Log<Layer>::Error("消息opcode为0: {0}", ShortTypeName(handler->GetMessageType()));
    }
  }
}

template <class Layer>
void MessageDispatcherComponent<Layer>::RegisterHandler(uint16_t opcode,
                                                        Ref<IMHandler<Layer>> handler) {
  // The first handler of an opcode creates its list, and later ones go to the end, so they run in
  // the order of registration.
  handlers[opcode].push_back(std::move(handler));
}

template <class Layer>
void MessageDispatcherComponent<Layer>::Handle(const Ref<Session>& session,
                                               const MessageInfo& info) {
  const auto entry = handlers.find(info.Opcode);
  if (entry == handlers.end()) {
    LogUnhandled(Layer{}, info);
    return;
  }
  // Over a copy: a handler may register another.
  for (const auto& handler : std::vector(entry->second)) {
    Log<Layer>::Guarded([&] { handler->Handle(session, info.Message); });
  }
}

template <class Layer>
size_t MessageDispatcherComponent<Layer>::CountHandlers(uint16_t opcode) const {
  const auto entry = handlers.find(opcode);
  return entry == handlers.end() ? 0 : entry->second.size();
}

// The member bodies are visible only here, so a layer without an instantiation would fail to link.
template class MessageDispatcherComponent<ModelLayer>;
template class MessageDispatcherComponent<HotfixLayer>;

}  // namespace Zo

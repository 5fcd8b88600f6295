// What a dispatcher runs for a pushed message. A game feature needs only net/hotfix/push.h.
#pragma once

#include <functional>

#include "core/components/type_table.h"
#include "core/helpers/app_type.h"
#include "core/log.h"
#include "core/tasks/task.h"
#include "net/model/session.h"

namespace Zo {

template <class Layer>
class IMHandler : public Shared {
 public:
  virtual void Handle(Ref<ZoModel::Session> session, Value message) = 0;
  virtual const std::type_info& GetMessageType() const = 0;
};

// A row of a layer's table. Handlers of one message run in the order of their rows.
template <class Layer>
struct MessageHandlerRow {
  std::function<Ref<IMHandler<Layer>>()> create;
  // The kind of process that the handler is meant for. A client runs them all.
  AppType Type = AppType::None;
};

template <class Handler, class Layer>
void AddMessageHandler(TypeTable<Layer>& types, AppType appType = AppType::None) {
  types.Add(
      MessageHandlerRow<Layer>{[] { return Ref<IMHandler<Layer>>(MakeRef<Handler>()); }, appType});
}

// A handler that is a function.
template <class Layer>
class MessageProxy final : public IMHandler<Layer> {
 public:
  using Function = std::function<void(const Ref<ZoModel::Session>&, const Value&)>;

  MessageProxy(const std::type_info& type, Function action)
      : type(type), action(std::move(action)) {}

  void Handle(Ref<ZoModel::Session> session, Value message) override { action(session, message); }
  const std::type_info& GetMessageType() const override { return type; }

 private:
  const std::type_info& type;
  Function action;
};

// Base of a handler that is a class, and that may wait.
template <class Layer, class Message>
class AMHandler : public IMHandler<Layer> {
 public:
  void Handle(Ref<ZoModel::Session> session, Value message) final {
    if (message.Type() != typeid(Message)) {
      Log<Layer>::Error("消息类型转换错误: {0} to {1}", ShortTypeName(message.Type()),
                        ShortTypeName(typeid(Message)));
    } else if (std::same_as<Layer, ModelLayer> && session->IsDisposed()) {
      Log<Layer>::Error("session disconnect {0}", FullTypeName(typeid(Message)));
    } else {
      RunAndLogFailure(session, message.Share<Message>());
    }
  }

  const std::type_info& GetMessageType() const final { return typeid(Message); }

 protected:
  // After a wait, `message` may already show a later push.
  virtual ZoTask<> Run(Ref<ZoModel::Session> session, Ref<const Message> message) = 0;

 private:
  ZoVoid RunAndLogFailure(Ref<ZoModel::Session> session, Ref<const Message> message) {
    try {
      co_await Run(session, message);
    } catch (const std::exception& error) {
      Log<Layer>::Error(error);
    }
  }
};

}  // namespace Zo

namespace ZoModel {
using IMHandler = Zo::IMHandler<Zo::ModelLayer>;
using MessageProxy = Zo::MessageProxy<Zo::ModelLayer>;
template <class Message>
using AMHandler = Zo::AMHandler<Zo::ModelLayer, Message>;
}  // namespace ZoModel

namespace ZoHotfix {
using IMHandler = Zo::IMHandler<Zo::HotfixLayer>;
template <class Message>
using AMHandler = Zo::AMHandler<Zo::HotfixLayer, Message>;
}  // namespace ZoHotfix

// The root of a set of connections: one transport and the sessions over its channels.
#pragma once

#include <map>

#include "net/framing/packet.h"
#include "net/messages/message_packer.h"
#include "net/model/session.h"
#include "net/transport/service.h"

namespace ZoModel {

// Where the model layer's pushed messages go.
class IMessageDispatcher {
 public:
  virtual ~IMessageDispatcher() = default;
  virtual void Dispatch(const Ref<Session>& session, uint16_t opcode, const Value& message) = 0;
};

// To the model scene's MessageDispatcherComponent.
class OuterMessageDispatcher final : public IMessageDispatcher {
 public:
  void Dispatch(const Ref<Session>& session, uint16_t opcode, const Value& message) override;
};

class NetworkComponent : public Component {
 public:
  void Awake(NetworkProtocol protocol, int packetSize = Packet::PacketSizeLength2);
  // The server's role: each connection to `address` becomes a session.
  void Awake(NetworkProtocol protocol, std::string_view address,
             int packetSize = Packet::PacketSizeLength2);
  void Update();

  // Both return at once and throw only for a malformed address. If the connection fails, the
  // session is disposed in a later frame.
  Ref<Session> Create(std::string_view address);
  Ref<Session> Create(const IPEndPoint& remote);

  // Makes a session of a connection that came in.
  void OnAccept(Ref<AChannel> channel) { StartSession(std::move(channel)); }

  // Empty when there is no such session.
  Ref<Session> Get(int64_t id) const;
  // Disposes the session, if there is one.
  void Remove(int64_t id);
  size_t Count() const { return sessions.size(); }

  Ref<AService> Service;
  Ref<IMessagePacker> MessagePacker;
  Ref<IMessageDispatcher> MessageDispatcher;

 protected:
  NetworkComponent() = default;

 private:
  AService& RequireService() const;
  Ref<Session> StartSession(Ref<AChannel> channel);
  void OnDispose() override;

  std::map<int64_t, Ref<Session>> sessions;
};

// The client's one network, on the model scene.
class NetOuterComponent final : public NetworkComponent {
 public:
  void AwakeAsClient();
  void AwakeAsServer(std::string_view address);
  void Load();

  const NetworkProtocol Protocol = NetworkProtocol::TCP;
};

}  // namespace ZoModel

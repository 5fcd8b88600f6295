/*
 * Owns one transport service and turns its channels, dialled or accepted, into sessions kept by
 * id. Sessions use the component's MessagePacker in both directions and pass pushed messages to
 * its MessageDispatcher, so both must be set before traffic starts; NetOuterComponent does this in
 * Load. A session that closes takes itself out of the table through Remove.
 */
#include "net/model/network_component.h"

#include "core/components/game.h"
#include "core/kw_debug.h"
#include "net/messages/message_dispatcher_component.h"
#include "net/transport/network_helper.h"
#include "net/transport/tcp_service.h"

namespace ZoModel {
namespace {

// A service that listens when it is given an address.
Ref<AService> MakeService(NetworkProtocol protocol, std::optional<std::string_view> address,
                          int packetSize) {
  if (protocol != NetworkProtocol::TCP) {
    // TCP is built in, while another protocol needs a row in the event system's table; the first
    // match is used.
    for (const TransportRow& row : Game::EventSystem()->GetTypes<TransportRow>()) {
      if (row.protocol == protocol) {
        return row.create(address);
      }
    }
    throw NotSupportedError(Format("there is no transport for protocol {0}", protocol));
  }
  const Ref<TService> service = TService::Create(packetSize);
  if (address) {
    service->Listen(NetworkHelper::ToIPEndPoint(*address));
  }
  return service;
}

}  // namespace

void OuterMessageDispatcher::Dispatch(const Ref<Session>& session, uint16_t opcode,
                                      const Value& message) {
  Game::Scene()->GetComponent<MessageDispatcherComponent>()->Handle(session, {opcode, message});
}

void NetworkComponent::Awake(NetworkProtocol protocol, int packetSize) {
  Service = MakeService(protocol, std::nullopt, packetSize);
  Service->SetParent(RefTo(this));
}

void NetworkComponent::Awake(NetworkProtocol protocol, std::string_view address, int packetSize) {
  try {
    Service = MakeService(protocol, address, packetSize);
  } catch (const std::exception&) {
    std::throw_with_nested(std::runtime_error(Format("NetworkComponent Awake Error {0}", address)));
  }
  Service->SetParent(RefTo(this));
  Service->AcceptCallback(this, &NetworkComponent::OnAccept);
}

void NetworkComponent::Update() {
  if (Service) {
    Service->Update();
  }
}

Ref<Session> NetworkComponent::Create(std::string_view address) {
  return StartSession(RequireService().ConnectChannel(address));
}

Ref<Session> NetworkComponent::Create(const IPEndPoint& remote) {
  return StartSession(RequireService().ConnectChannel(remote));
}

AService& NetworkComponent::RequireService() const {
  if (!Service) {
    KwDebug::Log("service is null");
  }
  return *Service;
}

Ref<Session> NetworkComponent::StartSession(Ref<AChannel> channel) {
  const auto session =
      ComponentFactory::CreateWithParent<Session>(RefTo(this), Pooled::Yes, std::move(channel));
  // The session enters the table before it starts, so if starting already closes it, Remove finds
  // the entry.
  sessions.emplace(session->Id, session);
  session->Start();
  return session;
}

Ref<Session> NetworkComponent::Get(int64_t id) const {
  const auto entry = sessions.find(id);
  return entry == sessions.end() ? nullptr : entry->second;
}

void NetworkComponent::Remove(int64_t id) {
  // Taking the entry out first ends the recursion: Dispose leads to Session::OnDispose, which
  // calls Remove with the same id and then finds nothing.
  if (const auto entry = sessions.extract(id)) {
    entry.mapped()->Dispose();
  }
}

void NetworkComponent::OnDispose() {
  // Taken first, so that a failed call cannot open another session in its place.
  const Ref<AService> service = std::exchange(Service, nullptr);
  // Sessions call Remove while they close, so the loop runs over a map already detached from the
  // member.
  for (const auto& [id, session] : std::exchange(sessions, {})) {
    session->Dispose();
  }
  if (service) {
    service->Dispose();
  }
}

void NetOuterComponent::AwakeAsClient() {
  Awake(Protocol);
  Load();
}

void NetOuterComponent::AwakeAsServer(std::string_view address) {
  Awake(Protocol, address);
  Load();
}

// Also runs on the Load event, where it replaces only the packer and the dispatcher, so the
// service and the open sessions carry on.
void NetOuterComponent::Load() {
  MessagePacker = MakeRef<ProtobufPacker>();
  MessageDispatcher = MakeRef<OuterMessageDispatcher>();
}

}  // namespace ZoModel

// The fixture of the KCP and WebSocket tests: networks of any protocol that answer reload calls.
#pragma once

#include "net/model/network_component.h"
#include "net/optional/registration.h"
#include "net_support/net_test.h"
#include "proto/common/outer.h"

namespace ZoModel {

class TransportTest : public Testing::NetTest {
 protected:
  // Answers a reload with its account.
  struct Echo : IMessageDispatcher {
    void Dispatch(const Ref<Session>& session, uint16_t, const Value& message) override {
      const auto& request = message.As<C2M_Reload>();
      session->Reply(M2C_Reload{.RpcId = request.RpcId, .Message = request.Account});
    }
  };

  struct Network : NetworkComponent {};

  // A channel without a session, and the packets that it has read.
  struct Tap {
    explicit Tap(Ref<AChannel> tapped) : channel(std::move(tapped)) {
      channel->ReadCallback = [this](Proto::ByteView packet) {
        packets.emplace_back(packet.begin(), packet.end());
      };
      channel->ErrorCallback([](AChannel& failed, int32_t) { failed.Dispose(); });
      channel->Start();
    }

    Ref<AChannel> channel;
    std::vector<Proto::Bytes> packets;
  };

  TransportTest() {
    RegisterOptionalTransports(modelTypes);
    modelTypes.Update<Network>(&NetworkComponent::Update);
    StartNet();
  }

  // It listens when it is given an address.
  static Ref<Network> Open(NetworkProtocol protocol, auto... address) {
    const auto network = ComponentFactory::CreateWithParent<Network>(Game::Scene(), Pooled::No);
    network->Awake(protocol, std::string_view(address)...);
    network->MessagePacker = MakeRef<ProtobufPacker>();
    network->MessageDispatcher = MakeRef<Echo>();
    return network;
  }

  // No two stretches of it are alike, so a misplaced fragment shows.
  static std::string Pattern(size_t length) {
    std::string text;
    while (text.size() < length) {
      text += std::to_string(text.size() + length);
    }
    return text.substr(0, length);
  }

  static Proto::Bytes PatternBytes(size_t length) {
    const std::string text = Pattern(length);
    return {text.begin(), text.end()};
  }
};

}  // namespace ZoModel

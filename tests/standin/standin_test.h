// The stand-in with bare clients that speak only the wire format.
#pragma once

#include <gmock/gmock.h>

#include "engine/storage/temp_folder.h"
#include "proto/messages.h"
#include "standin/standin.h"

namespace Server {

class WireClient {
 public:
  WireClient(Standin& standin, const std::string& address);

  // Lets the server answer.
  template <class Request>
  void Send(const Request& request) {
    connection.Send(request);
    connection.Flush();
    standin.Poll(0);
  }

  // Takes the messages of this type from those that have arrived.
  template <class Message>
  std::vector<Message> Take() {
    Read();
    std::vector<Message> messages;
    std::erase_if(inbox, [&](const Proto::Bytes& packet) {
      const bool isWanted = ZoModel::Packet::OpcodeOf(packet) == Message::kOpcode;
      if (isWanted) {
        messages.push_back(Proto::Decode<Message>(ZoModel::Packet::BodyOf(packet)));
      }
      return isWanted;
    });
    return messages;
  }

  // Throws when there is no answer.
  template <class Answer, class Request>
  Answer Call(const Request& request) {
    Send(request);
    return Take<Answer>().at(0);
  }

  template <class Message>
  Message Ask(const Message& request = {}) {
    return Call<Message>(request);
  }

  // Takes everything that has arrived.
  std::vector<uint16_t> TakeOpcodes();
  bool IsConnected();

 private:
  void Read();

  Standin& standin;
  Connection connection;
  std::vector<Proto::Bytes> inbox;
};

class StandinTest : public testing::Test {
 protected:
  // Tuesday, 2023-11-14 22:13:20.
  static constexpr std::time_t kDate = 1'700'000'000;

  A0002_Login_R2C AskRealm(int32_t loginType, const std::string& credential);
  std::unique_ptr<WireClient> EnterGate(const A0002_Login_R2C& ticket);
  std::unique_ptr<WireClient> LogIn(const std::string& account);

  Engine::TempFolder package;
  Standin standin{{.package = WriteSettings(), .date = kDate}};
  GameServer& server = standin.Game();

 private:
  std::filesystem::path WriteSettings() const;
};

}  // namespace Server

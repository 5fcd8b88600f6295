#include "standin_test.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>

#include <fstream>

namespace Server {

namespace {

constexpr int32_t kAccountLogin = 4;

// Uses only the port of "host:port" and connects to the loopback interface whatever the host says.
int Connect(const std::string& address) {
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(std::stoi(address.substr(address.find(':') + 1)));
  remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(connect(descriptor, reinterpret_cast<sockaddr*>(&remote), sizeof remote), 0);
  int on = 1;
  // Set after connecting, so that the connection is complete while later reads return at once. A
  // blocking read would hang, as the server cannot run meanwhile.
  ioctl(descriptor, FIONBIO, &on);
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return descriptor;
}

}  // namespace

WireClient::WireClient(Standin& standin, const std::string& address)
    : standin(standin), connection(Connect(address), Door::Gate) {}

void WireClient::Read() {
  while (auto packet = connection.NextPacket()) {
    inbox.push_back(std::move(*packet));
  }
}

std::vector<uint16_t> WireClient::TakeOpcodes() {
  Read();
  std::vector<uint16_t> opcodes;
  // The exchange leaves the inbox empty, so each packet is reported once.
  for (const Proto::Bytes& packet : std::exchange(inbox, {})) {
    opcodes.push_back(ZoModel::Packet::OpcodeOf(packet));
  }
  return opcodes;
}

bool WireClient::IsConnected() {
  Read();
  return connection.IsOpen();
}

std::filesystem::path StandinTest::WriteSettings() const {
  std::ofstream(package.Path() / "LocalSettings.json") << R"({"PaySignKey": "testkey"})";
  return package.Path();
}

A0002_Login_R2C StandinTest::AskRealm(int32_t loginType, const std::string& credential) {
  return WireClient(standin, standin.RealmAddress())
      .Call<A0002_Login_R2C>(A0002_Login_C2R{.LoginType = loginType, .DataStr = credential});
}

std::unique_ptr<WireClient> StandinTest::EnterGate(const A0002_Login_R2C& ticket) {
  auto client = std::make_unique<WireClient>(standin, ticket.GateAddress);
  const A0003_LoginGate_C2G request{.GateLoginKey = ticket.GateLoginKey};
  EXPECT_EQ(client->Call<A0003_LoginGate_G2C>(request).UserID, ticket.UserId);
  return client;
}

std::unique_ptr<WireClient> StandinTest::LogIn(const std::string& account) {
  return EnterGate(AskRealm(kAccountLogin, account));
}

}  // namespace Server

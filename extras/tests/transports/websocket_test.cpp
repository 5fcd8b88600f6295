/*
 * Tests the WebSocket transport against an independent peer program, against our own host, and
 * against a plain listener that answers by hand. The peer reports through its standard output:
 * when it serves, it first prints the port to dial, and once its connection is over it prints the
 * close code and reason that it saw. Our side advances only while frames run, so the tests wait
 * with RunUntil instead of blocking.
 */
#include <poll.h>

#include <cstdio>

#include "core/text/format.h"
#include "net/optional/websocket/websocket_service.h"
#include "transport_test.h"

namespace ZoModel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

class WebSocketTransport : public TransportTest {
 protected:
  // Ahead of the wait for the peer, which ends with its connection.
  ~WebSocketTransport() override { client->Dispose(); }

  void StartPeer(const std::string& arguments = "") {
    // The new peer starts before reset closes the old stream, and pclose waits for the old process
    // to exit. The earlier connection must therefore be over by now.
    peer.reset(popen((WEBSOCKET_PEER " " + arguments).c_str(), "r"));
  }

  std::string NextLineOfPeer() {
    pollfd readable{.fd = fileno(peer.get()), .events = POLLIN};
    // Frames go on between the short polls, since the peer may need our side to act before it can
    // print. The bytes are then read from the descriptor, not through the FILE, whose buffer could
    // hold a line that poll does not see. A peer that has exited yields an empty line.
    RunUntil([&] { return poll(&readable, 1, 1) > 0; });
    std::string line;
    for (char letter = 0; read(readable.fd, &letter, 1) == 1 && letter != '\n';) {
      line += letter;
    }
    return line;
  }

  std::string Serve(std::string_view script) {
    StartPeer();
    return Format("ws://localhost:{0}/{1}", NextLineOfPeer(), script);
  }

  Ref<Network> Host() {
    const Ref<Network> host =
        Open(NetworkProtocol::WebSocket, "http://+:0/game/;http://127.0.0.1:0/chat/");
    // Port 0 lets the system choose, so the address is known only once the host listens.
    hostUrl = "ws://" + host->Service.As<WService>()->LocalEndPoint().ToString();
    return host;
  }

  std::unique_ptr<FILE, int (*)(FILE*)> peer{nullptr, pclose};
  const Ref<Network> client = Open(NetworkProtocol::WebSocket);
  std::string hostUrl;
};

TEST_F(WebSocketTransport, ASessionCallsAnIndependentServer) {
  const Ref<Session> session = client->Create(Serve("answer"));
  const auto first = session->Call<R2C_Ping>(C2R_Ping{});
  const auto second = session->Call<M2C_Reload>(C2M_Reload{.Account = Pattern(60000)});
  RunUntil([&] { return second.IsCompleted(); });
  EXPECT_EQ(second.GetResult().RpcId, first.GetResult().RpcId + 1);
  session->Dispose();
  EXPECT_EQ(NextLineOfPeer(), "1000 ");
}

TEST_F(WebSocketTransport, EarlySendsKeepTheirOrderAndFragmentsArriveWhole) {
  const Tap tap(client->Service->ConnectChannel(Serve("echo")));
  // The sizes are the largest packet allowed, a two-byte one, and 126, the first length that no
  // longer fits the seven-bit length field of a frame. All are sent before a frame has run, so
  // they have to wait for the connection.
  const std::vector sent{PatternBytes(65535), PatternBytes(2), PatternBytes(126)};
  for (const Proto::Bytes& packet : sent) {
    tap.channel->Send(packet);
  }
  EXPECT_THROW(tap.channel->Send(PatternBytes(65536)), std::length_error);
  RunUntil([&] { return tap.packets.size() == sent.size(); });
  EXPECT_TRUE(tap.packets == sent);
  tap.channel->Dispose();
  EXPECT_EQ(NextLineOfPeer(), "1000 ");
}

TEST_F(WebSocketTransport, EachEndingHasItsCode) {
  // The last column is a prefix: "100" accepts any code from 1000 to 1009. An end reports 1006
  // when the connection drops without a close frame.
  const struct {
    const char* script;
    int32_t error;
    size_t errorLines;
    const char* peerSees;
  } endings[] = {
      {"close", 103001, 0, "1000"},       {"send/65536", 103002, 0, "1009 message too big: 65536"},
      {"send/3000000", 103002, 0, "100"}, {"send/1", 100005, 0, "1006"},
      {"abort", 103006, 1, "1006"},       {"garble", 103006, 1, "1002"},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.script);
    const Ref<Session> session = client->Create(Serve(ending.script));
    RunUntil([&] { return session->IsDisposed(); });
    EXPECT_EQ(session->Error(), ending.error);
    EXPECT_THAT(TakeErrors(), SizeIs(ending.errorLines));
    EXPECT_THAT(NextLineOfPeer(), StartsWith(ending.peerSees));
  }
}

TEST_F(WebSocketTransport, AnIndependentClientCallsOurServer) {
  const Ref<Network> host = Host();
  StartPeer(hostUrl + "/chat");
  EXPECT_EQ(NextLineOfPeer(), "1000 ");
  EXPECT_EQ(host->Count(), 0);
}

TEST_F(WebSocketTransport, AConnectionThatCannotBeMadeFailsInALaterFrame) {
  const Ref<Network> host = Host();
  // The address is taken while the listener is still open. Resetting the listener then leaves a
  // port that refuses connections.
  const std::string closedPort = "ws://" + ServerAddress();
  listener = {};
  for (const std::string& url :
       {closedPort, hostUrl + "/other", hostUrl + "/game/\r\nX: y", std::string("wss://x")}) {
    const Ref<Session> session = client->Create(url);
    EXPECT_FALSE(session->IsDisposed());
    RunUntil([&] { return session->IsDisposed(); });
    EXPECT_EQ(session->Error(), 103004) << url;
    EXPECT_FALSE(TakeErrors().empty());
  }
  EXPECT_EQ(host->Count(), 0);
  EXPECT_THROW(client->Create(IPEndPoint{"127.0.0.1", 9}), NotImplementedError);
}

TEST_F(WebSocketTransport, AServerMustProveThatItReadTheKey) {
  const Ref<Session> session = client->Create("ws://" + ServerAddress());
  Accept();
  // A well-formed answer, but computed from a fresh key and not from the one that the client sent,
  // so its proof does not match.
  const std::string answer = WebSocketHandshake::Answer(
      WebSocketHandshake::Request({.path = "/"}, WebSocketHandshake::NewKey()));
  Write(Proto::Bytes(answer.begin(), answer.end()));
  RunUntil([&] { return session->IsDisposed(); });
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the upgrade was not agreed")));
}

TEST_F(WebSocketTransport, DisposingTheServiceClosesItsChannelsAndItsListener) {
  const Ref<Network> host = Host();
  const Ref<Session> session = client->Create(hostUrl + "/game/");
  // The host must hold its end of the connection before the disposal, or there would be no channel
  // for it to close. The one error line comes from the late session, which finds no listener.
  RunUntil([&] { return host->Count() == 1; });
  host->Service->Dispose();
  const Ref<Session> late = client->Create(hostUrl + "/game/");
  RunUntil([&] { return session->IsDisposed() && late->IsDisposed(); });
  EXPECT_EQ(session->Error(), 103001);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot connect")));
}

}  // namespace
}  // namespace ZoModel

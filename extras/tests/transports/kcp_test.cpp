/*
 * Tests the KCP transport at three levels: sessions that call through a lossy relay, one channel
 * facing a bare UDP socket that plays the peer with hand-built datagrams, and two Kcp objects
 * joined by lists. In the middle level Dial opens the channel and takes its first SYN, which also
 * tells the wire the address that Tell sends to. Dial therefore comes before Tell, unless a test
 * fills in the address itself. The first two levels advance by frames, the last by a clock that
 * the fixture moves.
 */
#include <list>

#include "engine/frame.h"
#include "engine/random.h"
#include "net/optional/kcp/kcp_service.h"
#include "transport_test.h"

namespace ZoModel {
namespace {

using Proto::Bytes;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

// A bare UDP socket on loopback.
struct Wire {
  std::vector<Bytes> Take() {
    std::vector<Bytes> datagrams;
    Bytes bytes(2048);
    while (const size_t count = socket.ReceiveFrom(bytes, sender).count) {
      datagrams.emplace_back(bytes.data(), bytes.data() + count);
    }
    return datagrams;
  }

  Socket socket = Socket::BindDatagrams({"127.0.0.1", 0});
  IPEndPoint sender;
};

// Loses a fifth of the datagrams, repeats a tenth, and holds each for up to six frames.
struct Relay : Shared {
  struct Held {
    Bytes bytes;
    bool isForServer;
    int frames;
  };

  void Step() {
    for (Wire* side : {&front, &back}) {
      for (const Bytes& bytes : side->Take()) {
        const int roll = Random::Range(0, 10);
        // Rolls 0 and 1 make no copy, 2 to 8 make one and 9 makes two. Each copy draws its own
        // delay, so even twins can arrive apart and out of order.
        for (int copies = roll < 2 ? 0 : roll == 9 ? 2 : 1; copies > 0; --copies) {
          held.push_back({bytes, side == &front, Random::Range(0, 7)});
        }
      }
    }
    // The predicate also sends. The postfix decrement compares the old count, so a datagram at 0
    // is sent and removed in the same step, and one drawn with 2 leaves two steps later.
    held.remove_if([this](Held& one) {
      if (one.frames == 0) {
        Wire& exit = one.isForServer ? back : front;
        exit.socket.SendTo(one.bytes, one.isForServer ? server : front.sender);
      }
      return one.frames-- == 0;
    });
  }

  IPEndPoint server;
  Wire front;
  Wire back;
  std::list<Held> held;
};

// One type byte, then four bytes for each word, lowest first: SYN with {7} is the type followed by
// 07 00 00 00.
Bytes Datagram(KcpProtocalType type, std::initializer_list<uint32_t> words) {
  Bytes bytes{static_cast<uint8_t>(type)};
  for (const uint32_t word : words) {
    AppendLittleEndian(bytes, word);
  }
  return bytes;
}

class KcpTransport : public TransportTest {
 protected:
  using enum KcpProtocalType;
  static constexpr uint32_t kPeer = 7;

  // A channel to `wire`, which has taken its first SYN.
  Tap& Dial() {
    // The tap must be built in place, because its read callback captures its address. The next
    // Dial replaces it, and with it what the returned reference names.
    tap.emplace(client->Service->ConnectChannel(wire.socket.LocalEndPoint()));
    own = tap->channel.As<KChannel>()->LocalConn();
    EXPECT_THAT(wire.Take(), ElementsAre(Datagram(SYN, {own})));
    return *tap;
  }

  // Whichever socket sends, the target is the channel's own address, so a stranger differs from
  // the peer only in its source. The two frames let the channel read the datagram before the test
  // goes on.
  void Tell(const Bytes& datagram, Wire* from = nullptr) {
    (from ? *from : wire).socket.SendTo(datagram, wire.sender);
    RunFrames(2);
  }

  Bytes Message(const Bytes& payload, uint32_t from = kPeer) const {
    Bytes datagram = Datagram(MSG, {from});
    KcpSegment{.conversation = own, .window = 9, .payload = payload}.AppendTo(datagram);
    return datagram;
  }

  IPEndPoint HostAddress() const { return host->Service.As<KService>()->LocalEndPoint(); }

  const Ref<Network> host = Open(NetworkProtocol::KCP, "127.0.0.1:0");
  const Ref<Network> client = Open(NetworkProtocol::KCP);
  Wire wire;
  std::optional<Tap> tap;
  uint32_t own = 0;
};

TEST_F(KcpTransport, CallsComeBackWholeAndInOrderThroughALossyRelay) {
  const auto relay = MakeRef<Relay>();
  relay->server = HostAddress();
  EveryFrame(FramePhase::Io, Action(relay.Get(), &Relay::Step));
  const Ref<Session> session = client->Create(relay->front.socket.LocalEndPoint());

  // The answer to the longest fills a packet exactly.
  const size_t lengths[] = {1, 65525, 0, 436, 437, 438, 9000, 3, 40000, 17};
  for (int round = 0; round < 6; ++round) {
    std::vector<ZoTask<M2C_Reload>> calls;
    // Length 437 is an edge: 65525 characters make a 65535-byte packet, 10 more, and the shorter
    // length prefix takes one byte less, so 437 makes 446. That is the size of one segment in
    // KcpEnds, and 436 and 438 lie on either side.
    for (const size_t length : lengths) {
      calls.push_back(session->Call<M2C_Reload>(C2M_Reload{.Account = Pattern(length)}));
    }
    RunUntil([&] {
      // Checked after every frame: no call may complete before an earlier one. This is also why
      // waiting for the last call is enough.
      EXPECT_TRUE(
          std::ranges::is_partitioned(calls, [](auto& call) { return call.IsCompleted(); }));
      return calls.back().IsCompleted();
    });
    for (size_t i = 0; i < calls.size(); ++i) {
      ASSERT_TRUE(calls[i].GetResult().Message == Pattern(lengths[i])) << lengths[i];
    }
    EXPECT_EQ(Proto::Encode(calls[1].GetResult()).size() + Packet::MessageIndex, 65535);
  }
  EXPECT_THROW(session->Send(PatternBytes(65536)), std::length_error);
  // The SYNs that the relay repeated or delayed have not opened a second session.
  EXPECT_EQ(host->Count(), 1);

  session->Dispose();
  RunUntil([&] { return host->Count() == 0; });
}

TEST_F(KcpTransport, AnUnansweredHandshakeRepeatsAndThenFailsWithoutAFin) {
  const Tap& caller = Dial();
  Wait(9.95);
  // Repeats half a second apart, at 0.5, 1.0 and so on to 9.5, make 19. The channel gives up at
  // about ten seconds.
  EXPECT_THAT(wire.Take(), testing::AllOf(testing::SizeIs(19), Each(Datagram(SYN, {own}))));
  EXPECT_FALSE(caller.channel->IsDisposed());
  Wait(0.1);
  EXPECT_EQ(caller.channel->Error, 102005);
  EXPECT_THAT(wire.Take(), Each(Datagram(SYN, {own})));
}

TEST_F(KcpTransport, SpeaksTheWireFormatAndSaysGoodbyeFourTimes) {
  const Tap& caller = Dial();
  caller.channel->Send(Bytes{8, 9});
  Tell(Datagram(ACK, {kPeer, own}));
  Bytes sent = wire.Take().at(0);
  // The type byte and three words take 13 bytes, so the time fills bytes 13 to 16. It differs from
  // run to run and is overwritten before the comparison.
  std::fill_n(sent.begin() + 13, 4, 0xEE);  // the time
  Bytes expected = Datagram(MSG, {own, kPeer, 0x0100'0051, 0xEEEE'EEEE, 0, 0, 2});
  expected.insert(expected.end(), {8, 9});
  EXPECT_EQ(sent, expected);

  caller.channel->Dispose();
  EXPECT_EQ(wire.Take(), std::vector(4, Datagram(FIN, {own, kPeer, 0})));
}

TEST_F(KcpTransport, DatagramsCountOnlyFromThePeerAndInTheRightState) {
  const Tap& caller = Dial();
  Wire stranger;
  // The first three come before the handshake is done: two name 0 as their sender and one is an
  // ACK from the wrong address. The later ACK with another id must not change the peer, which the
  // accepted message at the end confirms.
  Tell(Message({1, 2}, 0));
  Tell(Datagram(FIN, {0, own, 0}));
  Tell(Datagram(ACK, {kPeer + 1, own}), &stranger);
  Tell(Datagram(ACK, {kPeer, own}));
  Tell(Datagram(ACK, {kPeer + 2, own}));
  Tell(Message({1, 2}), &stranger);
  Tell(Message({1, 2}, kPeer + 1));
  Tell(Datagram(FIN, {kPeer, own, 0}), &stranger);
  Tell(Datagram(FIN, {kPeer + 1, own, 0}));
  // Malformed or misplaced input from the right address: a FIN one word short, a segment that
  // claims 0xFFFFFFFF bytes it does not carry, a SYN to the dialling side, and an empty datagram.
  Tell(Datagram(FIN, {kPeer, own}));
  Tell(Datagram(MSG, {kPeer, own, 81, 0, 0, 0, 0xFFFF'FFFF}));
  Tell(Datagram(SYN, {kPeer}));
  Tell({});
  EXPECT_THAT(caller.packets, IsEmpty());
  EXPECT_EQ(client->Count(), 0);

  Tell(Message({3, 4}));
  EXPECT_THAT(caller.packets, ElementsAre(Bytes{3, 4}));
  Tell(Datagram(FIN, {kPeer, own, 0}));
  EXPECT_EQ(caller.channel->Error, 102008);
}

TEST_F(KcpTransport, AShortMessageOrABacklogClosesTheChannel) {
  for (const auto& [payload, code] : {std::pair{Bytes{}, 10052}, {Bytes{1}, 100005}}) {
    const Tap& caller = Dial();
    Tell(Datagram(ACK, {kPeer, own}));
    Tell(Message(payload));
    EXPECT_EQ(caller.channel->Error, code);
  }
  const Tap& caller = Dial();
  Tell(Datagram(ACK, {kPeer, own}));
  // The wire never acknowledges anything, so the messages pile up until the channel fails.
  for (int i = 0; i < 514; ++i) {
    caller.channel->Send(Bytes{1, 2});
  }
  EXPECT_EQ(caller.channel->Error, 102011);
}

TEST_F(KcpTransport, TheAcceptingSideSendsWhatItQueuedAndIgnoresALateSyn) {
  host->Service->AcceptCallback.Replace([this](const Ref<AChannel>& accepted) {
    EXPECT_FALSE(tap);
    tap.emplace(accepted).channel->Send(Bytes{5, 6});
  });
  wire.sender = HostAddress();
  own = 1001;
  Tell(Datagram(SYN, {kPeer}));
  Tell(Datagram(SYN, {kPeer}));
  // Two SYNs bring one ACK and no data yet: the queued {5, 6} goes out only after the peer's first
  // message.
  EXPECT_THAT(wire.Take(), ElementsAre(Datagram(ACK, {own, kPeer})));

  Tell(Message({1, 2}));
  Tell(Datagram(SYN, {kPeer}));
  const Bytes sent = wire.Take().at(0);
  EXPECT_THAT(std::span(sent).last(2), ElementsAre(5, 6));
}

// Two ends, joined by lists that a test may tamper with.
class KcpEnds : public testing::Test {
 protected:
  void Run(uint32_t milliseconds) {
    // The unsigned count must reach zero exactly, so pass a multiple of ten. Each step delivers
    // before it updates, so what an update emits stays in the lists between runs, where a test can
    // remove it.
    for (; milliseconds > 0; milliseconds -= 10) {
      Exchange();
      now += 10;
      sender.Update(now);
      receiver.Update(now);
    }
  }

  void Exchange() {
    for (auto [datagrams, end] : {std::pair{&forth, &receiver}, {&back, &sender}}) {
      for (const Bytes& datagram : std::exchange(*datagrams, {})) {
        end->Input(datagram, now);
      }
    }
  }

  int Drain() {
    int count = 0;
    while (receiver.Receive()) {
      ++count;
    }
    return count;
  }

  // The clock wraps round during each test.
  uint32_t now = UINT32_MAX - 25;
  std::vector<Bytes> forth;
  std::vector<Bytes> back;
  Kcp sender{1, [this](Proto::ByteView bytes) { forth.emplace_back(bytes.begin(), bytes.end()); }};
  Kcp receiver{2, [this](Proto::ByteView bytes) { back.emplace_back(bytes.begin(), bytes.end()); }};
};

TEST_F(KcpEnds, OnlyAnOvertakenSegmentIsSentAgainAndLongBeforeItsTimeout) {
  sender.Send(Bytes(446 * 3));
  Run(10);
  ASSERT_EQ(forth.size(), 3);
  forth.erase(forth.begin());
  // The first step delivers segments two and three and the receiver acknowledges them. In the
  // second the sender reads that and repeats the missing one. Two more steps deliver it and bring
  // back its acknowledgement.
  Run(20);
  EXPECT_EQ(forth.size(), 1);
  Run(20);
  EXPECT_EQ(Drain(), 1);
  EXPECT_EQ(sender.WaitingToSend(), 0);
}

TEST_F(KcpEnds, AFullReceiverIsProbedWhenItsWordOfRoomIsLost) {
  for (int i = 0; i < 500; ++i) {
    sender.Send(Bytes{1, 2});
  }
  Run(200);
  const size_t heldBack = sender.WaitingToSend();
  EXPECT_GT(heldBack, 0);
  const int first = Drain();
  Run(10);
  // Draining made room, and the receiver's announcement of it is lost here. The sender stays stuck
  // for the next 500 ms, until its own probe asks again and the rest flows.
  back.clear();
  Run(500);
  EXPECT_EQ(sender.WaitingToSend(), heldBack);
  Run(600);
  EXPECT_EQ(first + Drain(), 500);
}

}  // namespace
}  // namespace ZoModel

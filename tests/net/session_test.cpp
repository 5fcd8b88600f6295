/*
 * Runs client sessions over local sockets while the test plays the server: Write sends raw bytes,
 * Push sends a framed message, and Receive takes what the client sent. The client works in frames,
 * so tests use RunUntil, RunFrames or Wait before they look at a result. The fixture starts the
 * network and gathers gold pushes and offline notices in order of arrival. A good push is often
 * sent behind the frame under test, to show whether the session went on reading. Failed calls are
 * compared by their text.
 */
#include <numeric>

#include "core/bus/bus.h"
#include "engine/socket/reachability.h"
#include "net/hotfix/heartbeat_component.h"
#include "net/model/network_component.h"
#include "net/transport/tcp_service.h"
#include "net_support/net_test.h"
#include "proto/common/items.h"
#include "proto/common/login.h"
#include "proto/common/outer.h"
#include "proto/game/player.h"

namespace ZoHotfix {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using Testing::FrameOf;
using testing::HasSubstr;

// The error with its causes, or "" when the task has not failed.
std::string FailureOf(const ZoTask<>& task) {
  // GetResult throws the task's error again. It is asked only once the task has completed, so a
  // pending call gives "" and fails any comparison with a code.
  try {
    if (task.IsCompleted()) {
      task.GetResult();
    }
    return "";
  } catch (const std::exception& error) {
    return Describe(error);
  }
}

auto FailedWith(int32_t code) {
  // The space after the number ends it, so that 10005 is not found in 100051.
  return AllOf(HasSubstr("Rpc Error: ZoHotfix.C2R_Ping"), HasSubstr(Format("Error: {0} ", code)));
}

class Sessions : public Testing::NetTest {
 protected:
  // Listening starts before any connection, so no push or notice of a test is missed.
  Sessions() {
    StartNet();
    Listen(Msg::UpdateGold,
           [this](const Actor_UpdateUserGold& push) { golds.push_back(push.AllGold); });
    Listen(Msg::UserIsOffLine, [this](const std::string& text) { offline.push_back(text); });
  }

  // Looked up at each call, because a test may remove the component from the scene.
  static Ref<NetOuterComponent> Network() {
    return ZoModel::Game::Scene()->GetComponent<NetOuterComponent>();
  }
  static ZoTask<R2C_Ping> Ping(const Ref<Session>& session, const CancellationToken& token = {}) {
    return session->Call<R2C_Ping>(C2R_Ping{}, token);
  }

  std::vector<int64_t> golds;
  std::vector<std::string> offline;
};

TEST_F(Sessions, ReassemblesFramesSplitAtEveryByte) {
  Connect();
  // 300 takes two bytes as a varint, so one of the cuts falls inside a number.
  const Proto::Bytes frame = FrameOf(Actor_UpdateUserGold{.Message = "split", .AllGold = 300});
  for (size_t cut = 1; cut < frame.size(); ++cut) {
    Write(std::span(frame).first(cut));
    // Each earlier cut delivered one push, and the first part of this one must not deliver
    // another.
    EXPECT_EQ(golds.size(), cut - 1);
    Write(std::span(frame).subspan(cut));
    RunUntil([&] { return golds.size() == cut; });
  }
  EXPECT_THAT(golds, testing::Each(300));
}

TEST_F(Sessions, DeliversThousandsOfFramesFromOneWriteInOrder) {
  // The values are also sequence numbers, so comparing the two lists checks the count and the
  // order together.
  Connect();
  std::vector<int64_t> sent(5000);
  std::iota(sent.begin(), sent.end(), 0);
  Proto::Bytes bytes;
  for (const int64_t gold : sent) {
    std::ranges::copy(FrameOf(Actor_UpdateUserGold{.AllGold = gold}), std::back_inserter(bytes));
  }
  Write(bytes);
  // Waits for at least as many, so that a surplus push ends the wait and shows up in the
  // comparison.
  RunUntil([&] { return golds.size() >= sent.size(); });
  EXPECT_EQ(golds, sent);
}

TEST_F(Sessions, SendsWhatWasQueuedBeforeConnectingEvenIfItFillsTheSocket) {
  // 200 messages of 60000 bytes make 12 MB, more than the socket takes at once, so the rest has to
  // wait and follow in order.
  constexpr int kCount = 200;
  // Returns before the connection is accepted further down, so everything sent until then is
  // queued.
  const auto session = Session::Open(ServerAddress());
  const std::string text(60000, 'x');
  for (int i = 0; i < kCount; ++i) {
    session->Send(Actor_UseItem{.Message = text, .ItemId = i});
  }
  // 120000 bytes do not fit a two-byte size. The caller gets the exception and the queue stays as
  // it was.
  EXPECT_THROW(session->Send(Actor_UseItem{.Message = text + text}), std::length_error);
  session->Send(Actor_BagInfo{});

  Accept();
  RunFrames(3);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(Receive<Actor_UseItem>() == (Actor_UseItem{.Message = text, .ItemId = i})) << i;
  }
  // An empty message has no body, so its packet is two bytes long. That it comes next shows that
  // nothing of the refused message was sent.
  EXPECT_THAT(ReceivePacket(), ElementsAre(0x0D, 0x52));
}

TEST_F(Sessions, LogsABadHotfixFrameAndLivesOn) {
  const auto session = Connect();
  // The first body announces a field of five bytes and has one. Then come an unknown opcode, an
  // answer to a call nobody made, and a message without a handler from each layer.
  const std::pair<Proto::Bytes, std::string> cases[] = {
      {FrameOf(ItemsOpcode::Actor_BagInfo, {0x0A, 0x05, 0x08}), "runs past the end"},
      {FrameOf(30000, {}), "30000"},
      {FrameOf(R2C_Ping{.RpcId = 77}), "not found rpc, response message: <R2C_Ping>{RpcId:77"},
      {FrameOf(C2G_Heartbeat{}), "消息 ZoHotfix.C2G_Heartbeat 没有处理"},
      {FrameOf(ZoModel::C2M_Reload{.Password = "p"}), R"(消息没有处理: 114 {"RpcId":0,)"},
  };
  for (const auto& [frame, complaint] : cases) {
    golds.clear();
    Write(frame);
    // Frames are handled in order, so the arrival of this one means the bad one is done with and
    // the session still reads.
    Push(Actor_UpdateUserGold{});
    RunUntil([&] { return !golds.empty(); });
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(complaint)));
  }
  EXPECT_FALSE(session->IsDisposed());
}

TEST_F(Sessions, ClosesOnABadSizeOrABadModelFrame) {
  // A size of 1 is too small, 9999 is no known opcode, and the byte 0x80 promises another byte
  // that never comes. Unlike the hotfix frames above, each of these ends the session.
  const std::tuple<Proto::Bytes, int32_t, std::string> cases[] = {
      {{1, 0, 0}, 102010, "ip: 127.0.0.1:"},
      {FrameOf(9999, {}), 100005, "opcode: 9999 1 "},
      {FrameOf(ZoModel::R2C_Ping::kOpcode, {0x80}), 100005, "opcode: 112 1 "},
  };
  for (auto [bytes, code, complaint] : cases) {
    const auto session = Connect();
    // A call left open, since its failure carries the code with which the session closed.
    const auto call = Ping(session);
    // A good frame right behind the bad one, which must not be delivered any more: golds stays
    // empty to the end.
    std::ranges::copy(FrameOf(Actor_UpdateUserGold{}), std::back_inserter(bytes));
    Write(bytes);
    RunUntil([&] { return session->IsDisposed(); });
    EXPECT_THAT(FailureOf(call), FailedWith(code));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith(complaint)));
    EXPECT_EQ(Network()->Count(), 0);
  }
  EXPECT_THAT(golds, testing::IsEmpty());
}

TEST_F(Sessions, AConnectionThatCannotBeMadeFailsItsCallsInALaterFrame) {
  // Taken while the listener still exists; once it is released, nothing accepts connections on
  // this port.
  const std::string closedPort = ServerAddress();
  listener = {};
  // TCP has no route to the broadcast address, which the system knows without sending anything.
  for (const auto& [address, code] : {std::pair{closedPort, 10061}, {"255.255.255.255:9", 10051}}) {
    const auto session = Session::Open(address);
    const auto call = Ping(session);
    // Neither Open nor the call fails on the spot, so the caller has its session and its task
    // before the error comes.
    EXPECT_FALSE(call.IsCompleted());
    RunUntil([&] { return session->IsDisposed(); });
    EXPECT_THAT(FailureOf(call), FailedWith(code));
  }
  // No port, a port that is not a number, one above 65535, and a host name in place of an IP
  // address. These throw at once, as no connection is even tried.
  for (const char* malformed : {"127.0.0.1", "127.0.0.1:x", "127.0.0.1:65536", "localhost:9"}) {
    EXPECT_THROW(Session::Open(malformed), std::invalid_argument) << malformed;
  }
}

TEST_F(Sessions, ALostConnectionFailsItsCallsAndEachLaterSendReportsIt) {
  const auto session = Connect();
  const auto first = Ping(session);
  const auto second = Ping(session);
  // Both requests are read before the server closes. A socket closed with unread data resets the
  // connection, which could end the calls with another code.
  Receive<C2R_Ping>();
  Receive<C2R_Ping>();
  server = {};
  RunUntil([&] { return session->IsDisposed(); });
  EXPECT_THAT(FailureOf(first), FailedWith(102008));
  EXPECT_THAT(FailureOf(second), FailedWith(102008));

  // The loss alone publishes nothing. The Send and the Ping below each throw and each add one
  // notice.
  EXPECT_THAT(offline, testing::IsEmpty());
  EXPECT_THAT([] { SessionComponent::Instance()->Session->Send(Actor_BagInfo{}); },
              testing::ThrowsMessage<std::exception>("session已经被Dispose了"));
  EXPECT_ANY_THROW(Ping(session).NoAwait());
  EXPECT_THAT(offline, ElementsAre("0", "0"));
}

TEST_F(Sessions, MatchesResponsesByIdAndJudgesTheirErrorAndClass) {
  const auto session = Connect();
  std::vector<ZoTask<R2C_Ping>> calls;
  for (int id = 1; id <= 6; ++id) {
    calls.push_back(Ping(session));
    // Ids start at 1 and rise by one with each call, which the answers below rely on.
    EXPECT_EQ(Receive<C2R_Ping>().RpcId, id);
  }
  // Answered out of order. An error of 200001 comes back as an ordinary response with its message,
  // while 200000 and -1 make the call fail.
  Push(R2C_Ping{.RpcId = 2, .Error = 200001, .Message = "poor"});
  Push(R2C_Ping{.RpcId = 1});
  Push(R2C_Ping{.RpcId = 3, .Error = 200000, .Message = "broken"});
  Push(R2C_Ping{.RpcId = 4, .Error = -1});
  // The right id with the wrong class: the call is completed, but its result cannot be cast.
  Push(M2C_Reload{.RpcId = 5});
  RunUntil([&] { return calls[4].IsCompleted(); });
  session->Dispose();

  EXPECT_EQ(calls[0].GetResult(), R2C_Ping{.RpcId = 1});
  EXPECT_EQ(calls[1].GetResult().Message, "poor");
  EXPECT_THAT(FailureOf(calls[2]), AllOf(FailedWith(200000), HasSubstr("Message: broken")));
  EXPECT_THAT(FailureOf(calls[3]), FailedWith(-1));
  EXPECT_THROW(calls[4].GetResult(), InvalidCastError);
  // The sixth call is never answered. Dispose completes it, without the error code that a lost
  // connection would give.
  EXPECT_THROW(calls[5].GetResult(), InvalidCastError);
}

TEST_F(Sessions, ACancelledCallNeverCompletes) {
  const CancellationTokenSource source;
  const auto call = Ping(Connect(), source.Token());
  source.Cancel();
  // The answer arrives after the cancellation, when the id is no longer known, so it is logged
  // like an answer to no call. The task itself neither succeeds nor fails.
  Push(R2C_Ping{.RpcId = Receive<C2R_Ping>().RpcId});
  RunFrames(2);
  EXPECT_FALSE(call.IsCompleted());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not found rpc")));
}

// Takes the reference by value, so the session outlives the wait. Dispose then runs while the
// session is still reading its input.
ZoVoid CloseOnAnswer(Ref<Session> realm) {
  co_await realm->Call<R2C_Ping>(C2R_Ping{});
  realm->Dispose();
}

TEST_F(Sessions, StopsReadingWhenAReaderClosesTheSession) {
  const auto realm = Connect();
  CloseOnAnswer(realm);
  // Both frames go out in one write, so the push can already be in the buffer when the answer
  // closes the session.
  Proto::Bytes bytes = FrameOf(R2C_Ping{.RpcId = Receive<C2R_Ping>().RpcId});
  std::ranges::copy(FrameOf(Actor_UpdateUserGold{}), std::back_inserter(bytes));
  Write(bytes);
  RunUntil([&] { return realm->IsDisposed(); });
  EXPECT_THAT(golds, testing::IsEmpty());
}

TEST_F(Sessions, ModelCallsHaveTheirOwnIdsAndErrors) {
  const auto session = Connect();
  // Takes id 1 among the hotfix calls. The first model call gets id 1 as well, so the two layers
  // count separately.
  Ping(session).NoAwait();
  Receive<C2R_Ping>();
  const Ref<ZoModel::Session> model = session->ModelSession();
  const auto strict = model->Call(ZoModel::C2R_Ping{});
  const auto lenient = model->CallWithoutException<ZoModel::R2C_Ping>(ZoModel::C2R_Ping{});
  const auto unanswered = model->CallWithoutException(ZoModel::C2R_Ping{});
  const auto closed = model->Call(ZoModel::C2R_Ping{});
  // The same error 7 for both calls: it fails the plain one and is handed back as a response by
  // the other.
  Push(ZoModel::R2C_Ping{.RpcId = 1, .Error = 7});
  Push(ZoModel::R2C_Ping{.RpcId = 2, .Error = 7});
  RunUntil([&] { return lenient.IsCompleted(); });
  ZoModel::Game::Scene()->RemoveComponent<NetOuterComponent>();

  EXPECT_THAT(FailureOf(strict), HasSubstr("Rpc Error: ZoModel.C2R_Ping 7"));
  EXPECT_EQ(lenient.GetResult().Error, 7);
  // When the session closes the roles are reversed: the call without exceptions fails, and the
  // plain one completes with an ErrorResponse.
  EXPECT_THAT(FailureOf(unanswered), HasSubstr("session close, errorcode: 0"));
  EXPECT_TRUE(closed.GetResult().response.TryAs<ErrorResponse>());
  EXPECT_TRUE(session->IsDisposed());
}

TEST_F(Sessions, AListeningNetworkMakesASessionOfEachConnection) {
  // Port 0 lets the system choose a free one, so the client has to ask the service for its
  // address.
  const auto host = ZoModel::ComponentFactory::CreateWithParent<NetOuterComponent>(
      ZoModel::Game::Scene(), Pooled::No, "127.0.0.1:0");
  const auto client = Network()->Create(host->Service.As<TService>()->LocalEndPoint());
  client->Send(ZoModel::G2C_Test{});
  std::vector<std::string> errors;
  // TakeErrors empties the log, so what it returns is kept for the check after the wait.
  RunUntil([&] { return !(errors = TakeErrors()).empty(); });
  EXPECT_THAT(errors, ElementsAre("消息没有处理: 113 {}"));
  EXPECT_EQ(host->Count(), 1);

  // Disposing the host closes the sessions it accepted, and the client sees that as a connection
  // lost by the other side.
  host->Dispose();
  RunUntil([&] { return client->IsDisposed(); });
  EXPECT_EQ(client->Error(), 102008);
}

TEST_F(Sessions, BeatsEveryTenSecondsUntilTheNetworkGoes) {
  const auto session = Connect();
  session->AddComponent<HeartbeatComponent>();
  for (int beat = 0; beat < 2; ++beat) {
    // Checks just before and just after each beat: 9.9 and 10.05 seconds, then 19.95 and 20.1.
    Wait(9.9);
    EXPECT_FALSE(HasPacket());
    Wait(0.15);
    EXPECT_TRUE(HasPacket());
    EXPECT_THAT(ReceivePacket(), ElementsAre(0x3B, 0x4A));
  }

  const auto call = Ping(session);
  SetInternetReachability(Reachability::None);
  // Losing the network closes the session within about a second, long before the next beat is due.
  Wait(1.05);
  EXPECT_THAT(FailureOf(call), FailedWith(10050));
  EXPECT_THAT(offline, testing::IsEmpty());
  // Long enough for several beats, yet there is one notice: the first beat to find the session
  // closed reports it, and the beating ends.
  Wait(30);
  EXPECT_THAT(offline, ElementsAre("0"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("session已经被Dispose了")));
}

TEST_F(Sessions, AReplacedSessionIsClosedAndDoesNotReportTheNewOneOffline) {
  const auto lost = Connect();
  lost->AddComponent<HeartbeatComponent>();
  server = {};
  RunUntil([&] { return lost->IsDisposed(); });
  const auto healthy = Connect();
  healthy->AddComponent<HeartbeatComponent>();
  // Keeps the peer's end open, as Connect is about to replace server. Otherwise the session would
  // close for a lost peer and not because it was replaced.
  const Socket itsPeer = std::move(server);
  const auto newest = Connect();

  // Covers two beats of both older sessions, and neither may report the player offline while the
  // newest is connected.
  Wait(25);
  EXPECT_TRUE(healthy->IsDisposed());
  EXPECT_FALSE(newest->IsDisposed());
  EXPECT_EQ(Network()->Count(), 1);
  EXPECT_THAT(offline, testing::IsEmpty());
}

}  // namespace
}  // namespace ZoHotfix

/*
 * Runs both ends of the debug channel in one process over loopback. The fixture starts a server on
 * a free port and registers an echo process; Connect points the client at a port and collects the
 * answers for one id. A test then sends, runs frames so that both ends can work, and looks at what
 * arrived.
 */
#include "shell/debug/debugger_network.h"
#include "shell/debug/debugger_server_process_manager.h"
#include "shell/script/script_vm_helper.h"
#include "support/engine_test.h"

namespace KwFramework {
namespace {

using testing::ElementsAre;

struct Echo : IDebuggerServerProcess {
  std::string OnReceiveMsg(const std::string& content) override { return content; }
};

class DebugChannelTest : public Testing::EngineTest {
 protected:
  // Negative, which shows that ids are signed; in the raw frames below it is F9 FF FF FF.
  static constexpr int kEcho = -7;

  DebugChannelTest() {
    const auto manager = DebuggerServerProcessManager::Inst();
    manager->CheckType(manager->Describe<Echo>(kEcho));
    manager->Start();
  }

  void Connect(uint16_t to, int32_t id) {
    Debugger_NetworkClient::AddListener(
        id, [this](const std::string& text) { answers.push_back(text); });
    Debugger_NetworkClient::Connect(kLoopback, to);
    // Gives the connection time to be made before a test sends anything.
    RunFrames(5);
  }

  const uint16_t port = Debugger_NetworkServer::Start(0);
  std::vector<std::string> answers;
};

TEST_F(DebugChannelTest, AnswersOnlyKnownIdsAndOnlyWithSomething) {
  // Added before the listener of Connect. Its exception is logged, as the one error below, and
  // must not keep the answer from the next listener.
  Debugger_NetworkClient::AddListener(kEcho, [] { throw std::runtime_error("listener"); });
  Connect(port, kEcho);
  Debugger_NetworkClient::Send(3, "unknown");
  Debugger_NetworkClient::Send(kEcho, "");
  Debugger_NetworkClient::Send(kEcho, "你好");
  RunFrames(20);
  EXPECT_THAT(answers, ElementsAre("你好"));
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(DebugChannelTest, DropsFramesThatAreTooShortOrTooLongAndGoesOn) {
  using namespace std::string_literals;
  const std::string id = "\xF9\xFF\xFF\xFF";
  // Four bytes of length with the highest first, the id with its lowest first, then the text: 6 is
  // 4 for the id and 2 for "ok".
  const std::string good = "\0\0\0\6"s + id + "ok";
  const std::string bytes =
      "\0\0\0\2ab"s + "\0\x10\0\4"s + id + std::string(DebugLink::kMaxFrameBytes, 'x') + good;
  Socket peer = Socket::Connect({kLoopback, port});
  std::span rest(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::string received;
  // More than a megabyte goes out in whatever pieces the socket takes, with frames in between for
  // the server to read. The limit keeps a lost answer from hanging the test.
  for (int frame = 0; frame < 100'000 && received.size() < good.size(); ++frame) {
    rest = rest.subspan(peer.Send(rest).count);
    RunFrames();
    uint8_t piece[64];
    received.append(piece, piece + peer.Receive(piece).count);
  }
  EXPECT_EQ(received, good);
}

TEST_F(DebugChannelTest, TheScriptVmsServiceListsItsClasses) {
  const auto domain = ScriptDomain::Create();
  domain->Load("class('A') class('B')", "test");
  const auto service = ScriptVmHelper::StartDebugService(domain, 0);
  Connect(service->Port(), ScriptVmHelper::kListTypes);
  // The text that goes with the request is not run as a script, or C would be listed too.
  Debugger_NetworkClient::Send(ScriptVmHelper::kListTypes, "class('C')");
  RunFrames(20);
  EXPECT_THAT(answers, ElementsAre("A\nB\n"));
}

}  // namespace
}  // namespace KwFramework

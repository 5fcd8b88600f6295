// The end of a program that takes its signals as the desktop program does (end-probe): asked by a
// signal or a close, it ends within its bound whatever its game's thread is doing.
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"
#include "engine/window/end_watch.h"
#include "support/end_signals.h"
#include "support/engine_test.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::HasSubstr;

// A sanitized program starts slowly on a busy machine.
constexpr int kStartPatienceMs = 60'000;
// Well past the watchdog's second, and far from the ten seconds that the game's thread is held.
constexpr auto kEndBound = 3s;
// Past the hold, after which a probe whose watchdog failed ends by itself.
constexpr auto kEndPatience = 30s;

struct Ended {
  int status = -1;
  Clock::duration took{};
};

class ProgramEndTest : public testing::Test {
 protected:
  // Starts the probe, waits until it plays, sends `signal` (none for 0) and waits for its end.
  // The probe is started with `ignored` ignored, as nohup starts a program, and gets that first.
  // Where `afterEnd` is a signal, the probe gets it too once it has stood down.
  Ended RunAndSignal(std::string_view mode, int signal, int ignored = 0, int afterEnd = 0) {
    struct sigaction before{};
    if (ignored != 0) {
      struct sigaction ignore{};
      ignore.sa_handler = SIG_IGN;
      sigaction(ignored, &ignore, &before);
    }
    int output[2];
    EXPECT_EQ(pipe2(output, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = TAVREL_END_PROBE;
    std::string modeText(mode);
    std::string logText = log.string();
    char* argv[] = {program.data(), modeText.data(), logText.data(), nullptr};
    const Testing::EndSignalsAtDefault attributes(ignored);
    pid_t probe = 0;
    EXPECT_EQ(posix_spawn(&probe, argv[0], &actions, attributes.Get(), argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (ignored != 0) {
      sigaction(ignored, &before, nullptr);
    }
    close(output[1]);
    const Engine::Descriptor reading(output[0]);

    std::string said;
    EXPECT_TRUE(AwaitWord(reading.Get(), "playing", said)) << "the probe never began to play";
    // A busy machine may not have begun the first frame by any given time, and a game asked to
    // end before that frame has nothing to hold it.
    if (mode.ends_with("held")) {
      EXPECT_TRUE(AwaitWord(reading.Get(), "held", said)) << "the first frame never held";
    } else {
      // The game's thread is then in its first frame, or about to be.
      std::this_thread::sleep_for(100ms);
    }

    if (ignored != 0) {
      kill(probe, ignored);
      std::this_thread::sleep_for(300ms);
    }
    const auto asked = Clock::now();
    if (signal != 0) {
      kill(probe, signal);
    }
    if (afterEnd != 0) {
      EXPECT_TRUE(AwaitWord(reading.Get(), "stood down", said)) << "the probe never stood down";
      kill(probe, afterEnd);
    }
    Ended ended;
    ended.status = Testing::AwaitTheEnd(probe, kEndPatience);
    ended.took = Clock::now() - asked;
    return ended;
  }

  // Reads what the probe says into `said` until it has said `word` on a line of its own. False
  // where it ends or keeps silent first.
  static bool AwaitWord(int reading, std::string_view word, std::string& said) {
    const std::string line = std::string(word) + "\n";
    pollfd ready{.fd = reading, .events = POLLIN};
    char byte = 0;
    while (!said.ends_with(line)) {
      if (poll(&ready, 1, kStartPatienceMs) != 1 || read(reading, &byte, 1) != 1) {
        return false;
      }
      said += byte;
    }
    return true;
  }

  std::string LastLineOfTheLog() const {
    std::string text = Engine::ReadFile(log).value_or("");
    while (text.ends_with('\n')) {
      text.pop_back();
    }
    return text.substr(text.rfind('\n') + 1);
  }

  Engine::TempFolder folder;
  fs::path log = folder.Path() / "probe.log";
  fs::path errors = folder.Path() / "errors.txt";
};

// Each signal that ends a game ends it with its teardown, as the game's own end, where nothing
// holds the game's thread.
TEST_F(ProgramEndTest, ASignalEndsAGameWhoseThreadIsFree) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(signal));
    const Ended ended = RunAndSignal("quiet", signal);
    EXPECT_EQ(ended.status, 0);
    EXPECT_LT(ended.took, kEndBound);
    // The signal's line and the game's own last one, in either order: the game may see the ask
    // before the signal's thread has logged it.
    const std::string text = Engine::ReadFile(log).value_or("");
    EXPECT_THAT(text, HasSubstr(fmt::format("SIG{}: the game ends\n", sigabbrev_np(signal))));
    EXPECT_THAT(text, HasSubstr("the game ended by itself\n"));
    EXPECT_THAT(text, testing::Not(HasSubstr("did not end within")));
  }
}

// A signal that the program was started to ignore (nohup's SIGHUP) ends nothing.
TEST_F(ProgramEndTest, ASignalThatTheProgramWasStartedToIgnoreEndsNothing) {
  const Ended ended = RunAndSignal("quiet", SIGTERM, SIGHUP);
  EXPECT_EQ(ended.status, 0);
  const std::string text = Engine::ReadFile(log).value_or("");
  EXPECT_THAT(text, testing::Not(HasSubstr("SIGHUP")));
  EXPECT_THAT(text, HasSubstr("SIGTERM: the game ends\n"));
  EXPECT_THAT(text, HasSubstr("the game ended by itself\n"));
}

// The end with the game's thread held: the watchdog ends the process within its bound, says so
// as the log's last line, and reports it in the status.
TEST_F(ProgramEndTest, TheWatchdogEndsAGameWhoseThreadIsHeld) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sigabbrev_np(signal));
    const Ended ended = RunAndSignal("held", signal);
    EXPECT_EQ(ended.status, 128 + signal);
    EXPECT_LT(ended.took, kEndBound);
    EXPECT_GE(ended.took, Engine::EndWatch::kPatience);
    EXPECT_THAT(LastLineOfTheLog(), HasSubstr("did not end within"));
  }
}

// A close of the window arms the watchdog as a signal does.
TEST_F(ProgramEndTest, TheWatchdogEndsAGameHeldAfterAClose) {
  const Ended ended = RunAndSignal("closed-held", 0);
  EXPECT_EQ(ended.status, Engine::EndWatch::kStatusAfterClose);
  EXPECT_LT(ended.took, kEndBound);
  EXPECT_THAT(LastLineOfTheLog(), HasSubstr("did not end within"));
}

// A log that cannot be written (a FIFO that nobody reads, as a log on a stalled disk) holds the
// watchdog no longer than its own bound: the end takes no longer than that beyond the watchdog's
// end of a game whose log takes its lines, timed in the same run. A busy machine may hold up any
// one end, so the fastest of a few of each are compared.
TEST_F(ProgramEndTest, AStalledLogHoldsTheWatchdogNoLonger) {
  constexpr int kRounds = 3;
  // Far less than a log that held the watchdog would cost: its ten seconds, or for ever.
  constexpr auto kTolerance = 250ms;
  Clock::duration flowing = Clock::duration::max();
  Clock::duration stalled = Clock::duration::max();
  for (int round = 0; round < kRounds; ++round) {
    const Ended control = RunAndSignal("held", SIGTERM);
    EXPECT_EQ(control.status, 128 + SIGTERM);
    flowing = std::min(flowing, control.took);
    fs::remove(log);
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    const Engine::Descriptor neverRead(open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const Ended ended = RunAndSignal("log-held", SIGTERM);
    EXPECT_EQ(ended.status, 128 + SIGTERM);
    stalled = std::min(stalled, ended.took);
    fs::remove(log);
  }
  EXPECT_LT(stalled, flowing + Engine::EndWatch::kLogPatience + kTolerance)
      << "fastest end with a stalled log " << std::chrono::duration<double>(stalled).count()
      << " s, with a log that takes its lines " << std::chrono::duration<double>(flowing).count()
      << " s";
}

// A write that a job holds across the end is given up at the end's one deadline, counted from the
// ask, however late teardown began: the game still ends by itself, before the watchdog, and the
// log names what was not saved.
TEST_F(ProgramEndTest, AWriteHeldAcrossTheEndIsGivenUpByTheDeadlineAndNamed) {
  const Ended ended = RunAndSignal("write-held", SIGTERM);
  EXPECT_EQ(ended.status, 0);
  EXPECT_LT(ended.took, kEndBound);
  const std::string text = Engine::ReadFile(log).value_or("");
  EXPECT_THAT(text, HasSubstr("the setting Volume was not saved"));
  EXPECT_THAT(text, testing::Not(HasSubstr("did not end within")));
}

// A log whose lock a job holds (its sink waits) keeps the signal's line back, not the ask: the
// game's thread sees it and ends by itself, and the job lets go once it has.
TEST_F(ProgramEndTest, ALockedLogHoldsNotTheAsk) {
  const Ended ended = RunAndSignal("log-locked", SIGTERM);
  EXPECT_EQ(ended.status, 0);
  EXPECT_LT(ended.took, kEndBound);
  // The signal's line may come after the game's, once the log is let go.
  const std::string text = Engine::ReadFile(log).value_or("");
  EXPECT_THAT(text, HasSubstr("the game ended by itself"));
  EXPECT_THAT(text, testing::Not(HasSubstr("did not end within")));
}

// A signal after the game has stood down is logged nowhere: the console is destroyed with the
// statics then.
TEST_F(ProgramEndTest, ASignalAfterTheEndIsNotLogged) {
  const Ended ended = RunAndSignal("stood-down", SIGTERM, 0, SIGINT);
  EXPECT_EQ(ended.status, 0);
  EXPECT_THAT(Engine::ReadFile(errors).value_or(""), testing::Not(HasSubstr("SIGINT")));
  EXPECT_THAT(Engine::ReadFile(log).value_or(""), testing::Not(HasSubstr("SIGINT")));
}

}  // namespace
}  // namespace App

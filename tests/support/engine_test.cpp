/*
 * Puts the engine's process-wide state in place before each test and tears it down afterwards. In
 * between, a test advances the engine by whole frames of fixed length, while the console's sink
 * gathers log entries that the destructor searches for errors left untaken.
 */
#include "support/engine_test.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>

#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/random.h"
#include "engine/storage/credentials.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "support/secret_service_session.h"

namespace Testing {

using namespace Engine;

bool LetTheWritesLand() {
  constexpr std::chrono::seconds kMost(10);
  const bool isStoreWritten = Credentials::WaitForWrites(kMost);
  // This wait comes first in the condition, so it runs even where the store's wait has failed.
  return Preferences::WaitForWrites(kMost) && isStoreWritten;
}

EngineTest::EngineTest() {
  Console::SetSink(
      [this](LogLevel level, std::string_view text) { log.push_back({level, std::string(text)}); });
  Clock::SetVirtual(kStartOfTest);
  Random::Seed(1);
  Folders::SetWritable(writableFolder.Path());
  HideForeignSessionBus();
}

EngineTest::~EngineTest() {
  // Before the folder goes, so that no write of this test lands in the next one's log.
  EXPECT_TRUE(LetTheWritesLand());
  Teardown();
  // Checked after the teardown, so that errors logged by the teardown itself also fail the test.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

void EngineTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    RunFrame(kFrameSeconds);
  }
}

void EngineTest::Wait(double seconds) {
  // Rounded, as a quotient just below a whole number would lose a frame if truncated: 5.5 seconds
  // make 550 frames.
  RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

std::vector<std::string> EngineTest::TakeErrors() {
  std::vector<std::string> errors;
  std::erase_if(log, [&](const LogEntry& entry) {
    const bool isError = entry.level >= LogLevel::Error;
    if (isError) {
      errors.push_back(entry.text);
    }
    return isError;
  });
  return errors;
}

void PlaceASocket(const std::filesystem::path& file) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{.sun_family = AF_UNIX};
  // copy writes no terminator; the zeroed last byte stays as one.
  file.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
  ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  // The file that bind made outlasts the descriptor.
  close(socket);
}

}  // namespace Testing

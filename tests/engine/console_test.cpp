// The log's queue, written aside: what its bound keeps and what it lets go.
#include "engine/console.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/kit/global.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// A sink that holds the console's thread at its first entry until let go (a log on a stalled disk),
// and keeps what it gets.
class HeldSink {
 public:
  Console::Sink Sink() {
    return [this](LogLevel level, std::string_view text) {
      std::unique_lock lock(mutex);
      if (!isLetGo) {
        isHeld = true;
        changed.notify_all();
        changed.wait(lock, [this] { return isLetGo; });
      }
      got.push_back({level, std::string(text)});
    };
  }

  void WaitUntilHeld() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return isHeld; });
  }

  // Once every entry has reached it, and the console is torn down.
  std::vector<std::pair<LogLevel, std::string>> LetGoAndTake() {
    {
      const std::scoped_lock lock(mutex);
      isLetGo = true;
      changed.notify_all();
    }
    EXPECT_TRUE(Console::Drain(10s));
    Teardown();
    const std::scoped_lock lock(mutex);
    return got;
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool isHeld = false;
  bool isLetGo = false;
  std::vector<std::pair<LogLevel, std::string>> got;
};

// What the queue said it lost, in all.
size_t LostIn(const std::vector<std::pair<LogLevel, std::string>>& got) {
  constexpr std::string_view kLost = " entries of the log were lost here";
  size_t lost = 0;
  for (const auto& [level, text] : got) {
    if (const size_t at = text.find(kLost); at != std::string::npos) {
      size_t count = 0;
      std::from_chars(text.data(), text.data() + at, count);
      lost += count;
    }
  }
  return lost;
}

// Past the bound, an ordinary entry is lost, but an error takes the place of the oldest ordinary
// ones: it is kept, in its place among the rest, and every entry is either kept or counted.
TEST(ConsoleTest, AnErrorPastAFullQueueIsKeptInPlaceOfOrdinaryEntries) {
  HeldSink held;
  Console::SetSink(held.Sink(), Console::Delivery::Aside);
  Console::Info("holding");
  held.WaitUntilHeld();
  const std::string filler(1000, 'x');
  constexpr size_t kLines = 2 * Console::kMostQueuedBytes / 1000;
  for (size_t line = 0; line < kLines; ++line) {
    Console::Info(fmt::format("{} {}", line, filler));
  }
  // Longer than any one ordinary entry, so that it never fits in what is left of the bound.
  const std::string error = "the error " + std::string(2000, 'e');
  Console::Error(error);
  Console::Exception(std::runtime_error("the exception " + std::string(2000, 'e')));
  const auto got = held.LetGoAndTake();

  std::vector<std::string> kept;
  for (const auto& [level, text] : got) {
    if (level != LogLevel::Warning) {
      kept.push_back(text);
    }
  }
  ASSERT_GE(kept.size(), 3);
  EXPECT_EQ(kept.front(), "holding");
  EXPECT_THAT(std::vector(kept.end() - 2, kept.end()),
              testing::ElementsAre(error, testing::HasSubstr(": the exception ")));
  // The lines kept are in order, and every one not kept is counted.
  size_t before = 0;
  for (size_t index = 1; index + 2 < kept.size(); ++index) {
    const size_t number = std::stoul(kept[index]);
    EXPECT_TRUE(index == 1 || number > before) << kept[index].substr(0, 10);
    before = number;
  }
  const size_t ordinaryKept = kept.size() - 3;
  EXPECT_LT(ordinaryKept, kLines);
  EXPECT_EQ(ordinaryKept + LostIn(got), kLines);
}

// Each entry costs more than its text, so that entries with little or no text are bounded too.
TEST(ConsoleTest, EmptyEntriesAreBoundedToo) {
  HeldSink held;
  Console::SetSink(held.Sink(), Console::Delivery::Aside);
  Console::Info("holding");
  held.WaitUntilHeld();
  constexpr size_t kEntries = 2 * Console::kMostQueuedBytes / Console::kEntryCost;
  for (size_t entry = 0; entry < kEntries; ++entry) {
    Console::Info("");
  }
  const auto got = held.LetGoAndTake();
  const size_t empty =
      std::ranges::count_if(got, [](const auto& one) { return one.second.empty(); });
  EXPECT_LE(empty, Console::kMostQueuedBytes / Console::kEntryCost);
  EXPECT_EQ(empty + LostIn(got), kEntries);
}

}  // namespace
}  // namespace Engine

// The log file that the desktop program and the driver write.
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <regex>
#include <thread>

#include "app/log_file.h"
#include "engine/kit/global.h"
#include "engine/storage/descriptor.h"
#include "engine/storage/files.h"
#include "engine/storage/temp_folder.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using testing::ElementsAre;

std::vector<std::string> LinesIn(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream stream{std::string(text)};
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> LinesOf(const fs::path& file) {
  return LinesIn(Engine::ReadFile(file).value_or(""));
}

fs::path Older(const fs::path& file, int generation) {
  return fs::path(file) += "." + std::to_string(generation);
}

Engine::Console::Sink Own(const fs::path& file, uintmax_t limit) {
  return LogTo(file, LogName::Own, limit);
}

Engine::Console::Sink Chosen(const fs::path& file, uintmax_t limit) {
  return LogTo(file, LogName::Chosen, limit);
}

// Opens a FIFO for reading after a while, which ends a writer's wait for a reader, so that a test
// of a writer that waits for ever ends too and can say that it waited.
class FifoRescue {
 public:
  explicit FifoRescue(fs::path fifo) : fifo(std::move(fifo)), thread([this] { Run(); }) {}
  FifoRescue(const FifoRescue&) = delete;
  ~FifoRescue() {
    {
      const std::scoped_lock lock(mutex);
      done = true;
    }
    changed.notify_all();
    thread.join();
  }

  bool Rescued() const {
    const std::scoped_lock lock(mutex);
    return rescued;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex);
    if (changed.wait_for(lock, std::chrono::seconds(10), [this] { return done; })) {
      return;
    }
    rescued = true;
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    changed.wait(lock, [this] { return done; });
    close(reader);
  }

  const fs::path fifo;
  mutable std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  bool rescued = false;
  std::thread thread;
};

// Reads a FIFO on a thread of its own, to its end or up to a count of lines.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& fifo, size_t lines = SIZE_MAX)
      : thread([this, fifo, lines] { Read(fifo, lines); }) {}
  FifoReader(const FifoReader&) = delete;
  ~FifoReader() { Join(); }

  std::string Join() {
    if (thread.joinable()) {
      thread.join();
    }
    return text;
  }

 private:
  void Read(const fs::path& fifo, size_t lines) {
    const int reader = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    char byte = 0;
    while (lines > 0 && read(reader, &byte, 1) == 1) {
      text += byte;
      lines -= byte == '\n' ? 1 : 0;
    }
    close(reader);
  }

  std::string text;
  std::thread thread;
};

TEST(LogFileTest, StartsAgainAtItsLimitAndKeepsTheRunBeforeThroughout) {
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "logs/tavrel.log";
  Engine::WriteFileAtomically(Older(file, 2), "a much older run\n");
  Engine::WriteFileAtomically(Older(file, 1), "an older run\n");
  Engine::WriteFileAtomically(file, "the run before\n");
  constexpr uintmax_t kLimit = 100;
  const Engine::Console::Sink sink = Own(file, kLimit);
  EXPECT_THAT(LinesOf(Older(file, 1)), ElementsAre("the run before"));
  EXPECT_THAT(LinesOf(Older(file, 2)), ElementsAre("an older run"));

  // Ten bytes a line: ten lines fill a file.
  std::vector<std::string> written;
  for (int line = 0; line < 35; ++line) {
    written.push_back("line " + std::to_string(1000 + line));
    sink(LogLevel::Info, written.back());
    EXPECT_LE(fs::file_size(file), kLimit);
  }
  EXPECT_THAT(LinesOf(Older(file, 2)), ElementsAre("the run before"));
  EXPECT_THAT(LinesOf(Older(file, 1)),
              testing::ElementsAreArray(written.begin() + 20, written.begin() + 30));
  EXPECT_THAT(LinesOf(file), testing::ElementsAreArray(written.begin() + 30, written.end()));
  EXPECT_FALSE(fs::exists(Older(file, 3)));

  // A line longer than the limit is written whole, in a file of its own.
  const std::string longLine(2 * kLimit, 'x');
  sink(LogLevel::Error, longLine);
  sink(LogLevel::Info, "after");
  EXPECT_THAT(LinesOf(Older(file, 1)), ElementsAre(longLine));
  EXPECT_THAT(LinesOf(file), ElementsAre("after"));
  EXPECT_THAT(LinesOf(Older(file, 2)), ElementsAre("the run before"));
}

TEST(LogFileTest, AFileThatCannotBeMovedAsideKeepsEveryLine) {
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "tavrel.log";
  // A folder in the place of the older file makes the move fail.
  fs::create_directories(Older(file, 1) / "full");
  Engine::WriteFileAtomically(file, "the run before\n");
  const Engine::Console::Sink sink = Own(file, 10);
  for (const char* line : {"first line", "second line", "third line"}) {
    sink(LogLevel::Info, line);
  }
  EXPECT_THAT(LinesOf(file),
              ElementsAre("the run before", "first line", "second line", "third line"));
}

// A FIFO that takes the file's place between the look at it and its open (here, again and again
// while the log is opened) never holds the open: it is refused or replaced, and the start goes on.
TEST(LogFileTest, AFifoPutInTheFilesPlaceAfterTheLookNeverHoldsTheOpen) {
  constexpr int kOpens = 500;
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "tavrel.log";
  // As above, so that the file that was seen is opened where it is.
  fs::create_directories(Older(file, 1) / "full");
  std::atomic<bool> isDone = false;
  // Each FIFO is moved aside rather than replaced, so that an open that it holds can be let go.
  const auto fifo = [&](int number) { return folder.Path() / ("fifo-" + std::to_string(number)); };
  std::atomic<int> fifos = 0;
  std::thread swapping([&] {
    const fs::path regular = folder.Path() / "regular";
    for (int number = 0; !isDone; number = ++fifos) {
      mkfifo(fifo(number).c_str(), 0600);
      rename(fifo(number).c_str(), file.c_str());
      rename(file.c_str(), fifo(number).c_str());
      const Engine::Descriptor made(open(regular.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
      rename(regular.c_str(), file.c_str());
    }
  });
  auto opening = std::async(std::launch::async, [&] {
    for (int i = 0; i < kOpens; ++i) {
      try {
        Own(file, kLogLimit);
      } catch (const fs::filesystem_error&) {
        // What was there went while it was made; the next start tries again.
      }
    }
  });
  const bool hasEnded = opening.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  isDone = true;
  swapping.join();
  EXPECT_TRUE(hasEnded) << "an open waited for a reader of a FIFO";
  // A held open is let go by a reader, so that the test ends.
  while (opening.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    for (int number = 0; number <= fifos; ++number) {
      const Engine::Descriptor reader(open(fifo(number).c_str(), O_RDONLY | O_NONBLOCK));
    }
  }
}

// What may lie in the place of the game's own log, and be written through if it were opened.
TEST(LogFileTest, ALinkInPlaceOfItsOwnFileIsReplacedAndTheFileBehindKept) {
  struct Planted {
    const char* what;
    void (*plant)(const fs::path& victim, const fs::path& log);
  };
  const Planted planted[] = {
      {"a link",
       [](const fs::path& victim, const fs::path& log) { fs::create_symlink(victim, log); }},
      {"a hard link",
       [](const fs::path& victim, const fs::path& log) { fs::create_hard_link(victim, log); }},
      {"a FIFO",
       [](const fs::path&, const fs::path& log) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }},
  };
  for (const Planted& plant : planted) {
    SCOPED_TRACE(plant.what);
    const Engine::TempFolder folder;
    const fs::path victim = folder.Path() / "victim";
    const fs::path file = folder.Path() / "data/tavrel.log";
    Engine::WriteFileAtomically(victim, "precious\n");
    fs::create_directories(file.parent_path());
    plant.plant(victim, file);
    {
      const FifoRescue rescue(file);
      const Engine::Console::Sink sink = Own(file, 40);
      EXPECT_FALSE(rescue.Rescued());
      for (const char* line : {"first line", "second line", "third line", "fourth line"}) {
        sink(LogLevel::Info, line);
      }
    }
    EXPECT_EQ(Engine::ReadFile(victim), "precious\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(fs::hard_link_count(file), 1);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(LinesOf(file), ElementsAre("fourth line"));
    EXPECT_THAT(LinesOf(Older(file, 1)), ElementsAre("first line", "second line", "third line"));
    EXPECT_FALSE(fs::exists(Older(file, 2)));
  }
}

TEST(LogFileTest, AChosenFifoIsWrittenAsItIsAndNeverMoved) {
  const Engine::TempFolder folder;
  const fs::path fifo = folder.Path() / "collector";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FifoReader reader(fifo);
  std::vector<std::string> written;
  {
    const Engine::Console::Sink sink = Chosen(fifo, 30);
    for (int line = 0; line < 20; ++line) {
      written.push_back("line " + std::to_string(1000 + line));
      sink(LogLevel::Info, written.back());
    }
  }
  EXPECT_THAT(LinesIn(reader.Join()), testing::ElementsAreArray(written));
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
  EXPECT_FALSE(fs::exists(Older(fifo, 1)));
}

TEST(LogFileTest, AFifoThatNobodyReadsIsRefusedSoonAndOneThatIsLeftCostsOnlyItsLines) {
  const Engine::TempFolder folder;
  const fs::path fifo = folder.Path() / "collector";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    const FifoRescue rescue(fifo);
    EXPECT_THROW(Chosen(fifo, 30), fs::filesystem_error);
    EXPECT_FALSE(rescue.Rescued());
  }

  // The reader goes away: the lines after it are lost, and the process goes on.
  FifoReader reader(fifo, 1);
  const Engine::Console::Sink sink = Chosen(fifo, 30);
  sink(LogLevel::Info, "heard");
  EXPECT_EQ(reader.Join(), "heard\n");
  sink(LogLevel::Info, "unheard");
  sink(LogLevel::Info, "unheard too");
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
}

// A FIFO whose reader stops reading fills its pipe, and then its writer waits. Written aside, the
// log holds no thread that logs meanwhile: what is past the queue's bound is lost, and the log says
// how much once its reader reads again, with everything else in order.
TEST(LogFileTest, AFifoWhoseReaderStopsHoldsNoThreadThatLogsWhenWrittenAside) {
  const Engine::TempFolder folder;
  const fs::path fifo = folder.Path() / "collector";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::mutex mutex;
  std::condition_variable changed;
  bool isFirstRead = false;
  bool mayReadOn = false;
  bool isRescued = false;
  std::string heard;
  std::thread reader([&] {
    const Engine::Descriptor reading(open(fifo.c_str(), O_RDONLY | O_CLOEXEC));
    char byte = 0;
    while (read(reading.Get(), &byte, 1) == 1 && byte != '\n') {
      heard += byte;
    }
    heard += '\n';
    std::unique_lock lock(mutex);
    isFirstRead = true;
    changed.notify_all();
    // Ten seconds at most, so that a writer that waits ends too and the test can say so.
    isRescued = !changed.wait_for(lock, std::chrono::seconds(10), [&] { return mayReadOn; });
    lock.unlock();
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = read(reading.Get(), buffer.data(), buffer.size())) > 0;) {
      heard.append(buffer.data(), static_cast<size_t>(got));
    }
  });

  Engine::Console::SetSink(Chosen(fifo, 30), Engine::Console::Delivery::Aside);
  Engine::Console::Info("first");
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return isFirstRead; });
  }
  // Three times what the pipe and the queue hold together.
  const std::string filler(1000, 'x');
  constexpr int kLines = 3 * (Engine::Console::kMostQueuedBytes + (64 << 10)) / 1000;
  // Errors among them, each of which would wait for the log but for the first.
  for (int line = 0; line < kLines; ++line) {
    const auto write = line % 10 == 0 ? Engine::Console::Error : Engine::Console::Info;
    write(std::to_string(line) + filler);
  }
  {
    const std::scoped_lock lock(mutex);
    EXPECT_FALSE(isRescued) << "a line waited for the reader";
    mayReadOn = true;
    changed.notify_all();
  }
  EXPECT_TRUE(Engine::Console::Drain(std::chrono::seconds(10)));
  Engine::Console::Info("after");
  EXPECT_TRUE(Engine::Console::Drain(std::chrono::seconds(10)));
  // The descriptor is closed with the sink, which ends the reader's read.
  Engine::Teardown();
  reader.join();

  // In order, every error among them, and each line lost counted where it would have been.
  const std::vector<std::string> lines = LinesIn(heard);
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines.front(), "first");
  EXPECT_EQ(lines.back(), "after");
  const std::regex lostHere(
      "([0-9]+) entries of the log were lost here: it was written more slowly than the game wrote "
      "to it");
  int next = 0;
  int kept = 0;
  int lost = 0;
  for (size_t index = 1; index + 1 < lines.size(); ++index) {
    if (std::smatch count; std::regex_match(lines[index], count, lostHere)) {
      const int here = std::stoi(count[1]);
      lost += here;
      next += here;
      continue;
    }
    EXPECT_EQ(lines[index], std::to_string(next++) + filler) << "line " << index;
    ++kept;
  }
  EXPECT_GT(lost, 0);
  EXPECT_EQ(kept + lost, kLines);
  for (int error = 0; error < kLines; error += 10) {
    EXPECT_THAT(lines, testing::Contains(std::to_string(error) + filler)) << error;
  }
}

// Written aside, an error is in the file by the time its write returns, with what came before it,
// so that a crash just after it keeps it.
TEST(LogFileTest, AnErrorWrittenAsideIsInTheFileWhenItsWriteReturns) {
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "tavrel.log";
  Engine::Console::SetSink(Own(file, kLogLimit), Engine::Console::Delivery::Aside);
  for (int round = 0; round < 20; ++round) {
    Engine::Console::Info(fmt::format("before the error {}", round));
    Engine::Console::Error(fmt::format("the error {}", round));
    const std::vector<std::string> lines = LinesOf(file);
    ASSERT_GE(lines.size(), 2);
    EXPECT_THAT(
        std::vector(lines.end() - 2, lines.end()),
        ElementsAre(fmt::format("before the error {}", round), fmt::format("the error {}", round)));
  }
  Engine::Teardown();
}

// A full disk cuts a line short and then takes none: once it has room again, the cut line is ended
// first, and the next line kept follows a line that says how many were lost, and why.
TEST(LogFileTest, ALineCutByAFullDiskIsEndedAndTheNextOneSaysHowManyWereLost) {
  const Engine::TempFolder folder;
  const fs::path file = folder.Path() / "tavrel.log";
  constexpr size_t kRoomEnough = SIZE_MAX;
  size_t room = kRoomEnough;
  const WriteCall disk = [&room](int descriptor, const void* bytes, size_t count) -> ssize_t {
    if (room == 0) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t written = write(descriptor, bytes, std::min(count, room));
    if (written > 0 && room != kRoomEnough) {
      room -= static_cast<size_t>(written);
    }
    return written;
  };
  const Engine::Console::Sink sink = LogTo(file, LogName::Own, kLogLimit, disk);
  sink(LogLevel::Info, "first");
  room = 3;
  sink(LogLevel::Info, "cut short");
  sink(LogLevel::Info, "not written");
  room = kRoomEnough;
  sink(LogLevel::Info, "back");
  sink(LogLevel::Info, "on");
  EXPECT_THAT(
      LinesOf(file),
      ElementsAre("first", "cut", "2 lines of the log were lost here: No space left on device",
                  "back", "on"));
}

TEST(LogFileTest, AChosenLinkOrDeviceIsWrittenThroughWithoutTruncationOrMove) {
  const Engine::TempFolder folder;
  const fs::path target = folder.Path() / "kept.log";
  Engine::WriteFileAtomically(target, "kept\n");
  const fs::path link = folder.Path() / "link.log";
  fs::create_symlink(target, link);
  {
    const Engine::Console::Sink sink = Chosen(link, 10);
    for (const char* line : {"first line", "second line", "third line"}) {
      sink(LogLevel::Info, line);
    }
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(fs::exists(Older(link, 1)));
  EXPECT_THAT(LinesOf(target), ElementsAre("kept", "first line", "second line", "third line"));

  // A device of our own, where making one is allowed: what /dev/null is.
  const fs::path device = folder.Path() / "null";
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device can be made here";
  }
  {
    const Engine::Console::Sink sink = Chosen(device, 10);
    for (const char* line : {"first line", "second line", "third line"}) {
      sink(LogLevel::Info, line);
    }
  }
  EXPECT_EQ(fs::symlink_status(device).type(), fs::file_type::character);
  EXPECT_FALSE(fs::exists(Older(device, 1)));
}

}  // namespace
}  // namespace App

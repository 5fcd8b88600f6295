// The driver's commands as read from its input, which an ask to end cuts short.
#include "drive/command_input.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <string_view>

#include "engine/storage/descriptor.h"

namespace Drive {
namespace {

struct Pipe {
  Pipe() {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    reading = Engine::Descriptor(ends[0]);
    writing = Engine::Descriptor(ends[1]);
  }
  void Write(std::string_view text) const {
    EXPECT_EQ(write(writing.Get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  Engine::Descriptor reading;
  Engine::Descriptor writing;
};

// Every line, the last one without its newline too, and nothing after the end.
TEST(CommandInputTest, ReadsEachLineToTheEndOfTheInput) {
  Pipe input;
  const Pipe asked;
  input.Write("wait 1\n\ntap Window_Login/btnTouristLogin\nget Window_Lobby");
  input.writing = Engine::Descriptor();
  CommandInput commands(input.reading.Get(), asked.reading.Get());
  EXPECT_EQ(commands.Next(), "wait 1");
  EXPECT_EQ(commands.Next(), "");
  EXPECT_EQ(commands.Next(), "tap Window_Login/btnTouristLogin");
  EXPECT_EQ(commands.Next(), "get Window_Lobby");
  EXPECT_EQ(commands.Next(), std::nullopt);
  EXPECT_EQ(commands.Next(), std::nullopt);
}

// An ask to end, while the input stays open, ends the commands: the wait for the next line and
// the lines read but not yet run alike.
TEST(CommandInputTest, AnAskToEndEndsTheCommandsWhileTheInputIsOpen) {
  const Pipe input;
  const Pipe asked;
  input.Write("wait 1\nwait 2\n");
  CommandInput commands(input.reading.Get(), asked.reading.Get());
  EXPECT_EQ(commands.Next(), "wait 1");
  asked.Write("x");
  EXPECT_EQ(commands.Next(), std::nullopt);

  const Pipe open;
  CommandInput waiting(open.reading.Get(), asked.reading.Get());
  EXPECT_EQ(waiting.Next(), std::nullopt);
}

}  // namespace
}  // namespace Drive

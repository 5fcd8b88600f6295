// The end of the desktop program's main loop with a job that cannot be ended.
#include "app/end_of_play.h"

#include <stdexcept>

#include "support/engine_test.h"

namespace App {
namespace {

void PlayAndThrowWithAJobStuck() {
  PlayThenEnd([] { throw std::runtime_error("the frame could not be drawn"); },
              [] { return false; });
}

void PlayWithAJobStuck() {
  PlayThenEnd([] {}, [] { return false; });
}

// A throw out of the loop while the job is stuck: the program ends at once, as with any job left
// behind, but says why, and not as if all went well.
TEST(EndOfPlayTest, AThrowWithAJobLeftBehindEndsWithItsMessageAndAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayAndThrowWithAJobStuck(), testing::ExitedWithCode(1),
              "the frame could not be drawn");
  EXPECT_EXIT(PlayWithAJobStuck(), testing::ExitedWithCode(0), "did not end");
}

// With the job ended, what the loop threw goes on to the program's own way out.
TEST(EndOfPlayTest, AThrowWithTheJobEndedGoesOn) {
  EXPECT_THROW(PlayThenEnd([] { throw std::runtime_error("lost"); }, [] { return true; }),
               std::runtime_error);
}

}  // namespace
}  // namespace App

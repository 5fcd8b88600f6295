// The fixture of every test that plays the game. The client is running when the test begins, and
// the driver's methods (Tap, Wait, TextOf) and the stand-in are at hand.
#pragma once

#include "drive/game/headless_game.h"
#include "support/engine_test.h"

namespace Testing {

// A base of its own, so that it is there before the game and after it.
struct GameLog {
  std::vector<LogEntry> log;
};

// A test fails if it leaves an exception or a window's failed binding in the log that it has not
// taken. Other error lines do not fail it, as the game writes some in normal play.
class GameTest : public testing::Test, protected GameLog, protected Drive::HeadlessGame {
 protected:
  explicit GameTest(Drive::GameOptions options = {});
  ~GameTest() override;

  // A test of the start itself overrides this, and calls StartClient.
  void SetUp() override { Restart(); }

  // Quits the client and runs a new one on the same writable folder, until its start is complete.
  void Restart(Drive::Boot boot = Drive::Boot::Quick);

  bool Logged(std::string_view piece) const;
  // Each removes its entries from the log and returns their texts. Errors include exceptions.
  std::vector<std::string> TakeExceptions();
  std::vector<std::string> TakeErrors();

 private:
  static Drive::GameOptions LoggingTo(std::vector<LogEntry>& entries, Drive::GameOptions options);
  std::vector<std::string> Take(bool (*isWanted)(const LogEntry&));
};

}  // namespace Testing

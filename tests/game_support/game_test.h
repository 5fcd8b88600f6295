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
  // The driver's own, once the last client's writes have landed (LetTheWritesLand). KillClient
  // does not wait for them.
  void StartClient(Drive::Boot boot, App::StartScene scene = App::StartScene::Loading);
  void QuitClient();

  // Through the login window, until the lobby has all its data. "veteran" is a rich VIP; any other
  // name is an ordinary player (standin/game/accounts.h).
  void LogIn(std::string_view account = "veteran");
  // A day-one player, who meets the guide.
  void LogInAsGuest();
  void DismissNotice();
  void WaitForLobby();

  Server::GameServer& Server() { return Standin().Game(); }
  // The server's side of who logged in last.
  Server::Player& Me() { return Server().LastPlayer(); }

  // Taps, then gives the server's answer time to arrive and be shown.
  void TapAndWait(std::string_view path);
  // Replaces what the field holds.
  void TypeInto(std::string_view path, std::string_view text);
  // The newest tip on the screen, if any.
  std::string LastTip() const;
  // What the common dialog asks or tells; empty while it is closed.
  std::string DialogText() const;
  // Taps its yes button or its only one.
  void Confirm();
  void Decline();

  // Writes NAME.png into the folder that TAVREL_SHOTS names, if it is set (scripts/screenshots).
  void Snapshot(std::string_view name);

  bool Logged(std::string_view piece) const;
  // Each removes its entries from the log and returns their texts. Errors include exceptions.
  std::vector<std::string> TakeExceptions();
  std::vector<std::string> TakeErrors();

 private:
  static Drive::GameOptions LoggingTo(std::vector<LogEntry>& entries, Drive::GameOptions options);
  std::vector<std::string> Take(bool (*isWanted)(const LogEntry&));
};

}  // namespace Testing

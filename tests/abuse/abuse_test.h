// The fixture of the runs that treat the game roughly: random taps, a failing connection and
// hostile pushes. A run is repeated exactly by its seed; the client, the stand-in and the run's
// own choices all take it.
#pragma once

#include <map>
#include <random>
#include <set>

#include "game_support/game_test.h"

namespace Testing {

// TAVREL_ABUSE_SEED and TAVREL_ABUSE_COUNT, or the defaults that CI runs.
struct AbuseSettings {
  uint64_t seed;
  int count;
};
AbuseSettings ReadAbuseSettings(int defaultCount);

class AbuseTest : public GameTest {
 protected:
  explicit AbuseTest(int defaultCount);
  ~AbuseTest() override;

  // What the run logs as exceptions is not its failure, as the game stops them where they are
  // logged; they are counted, and their kinds printed at the end.
  void CollectExceptions();

  // From wherever the run left the client: the stand-in answers as usual again, the connection
  // goes, the offline dialog leads back to the login, and the veteran reaches a lobby whose hall
  // buttons each open a window that closes again.
  void ExpectAWorkingLobby();

  // Remembers which windows are open, for the summary at the end.
  void NoteWindows();

  // The active nodes below `node` that take a press themselves, in the order of the tree.
  static void ButtonsBelow(Engine::Node node, std::vector<Engine::Node>& buttons);
  // The active nodes under the layers of the windows, frontmost last.
  static std::vector<Engine::Node> OpenWindows();

  const AbuseSettings settings;
  std::mt19937_64 chance;

 private:
  void ReturnToLogin();
  bool TryToTap(std::string_view path);
  void TapTheFrontWindow();
  void ExpectHallButtonsWork();

  std::map<std::string, int> exceptions;
  std::set<std::string> windowsSeen;
};

}  // namespace Testing

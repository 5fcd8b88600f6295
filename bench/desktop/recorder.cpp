/*
 * Starts a headless client, taps widgets by their paths and notes the screen pixel of each tap as
 * it goes. RecordWayIn and RecordTour each make a client of their own and pass through LogIn; then
 * the one taps on into a battle, while the other walks the stops of kTour twice in the same
 * session. A widget that cannot be tapped ends the recording with an exception, so no half-filled
 * record is returned.
 */
#include "recorder.h"

#include <stdexcept>

#include "drive/game/headless_game.h"
#include "engine/draw/screen.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr const char* kNoticeClose = "Window_Notice/BtnClose";
constexpr const char* kUserName = "Window_Login/userName";
constexpr const char* kLogIn = "Window_Login/btnLogin";
// The VIP room, a battle of one player.
constexpr const char* kEnterBattle = "Window_LobbyMenu/JinBiButton";
constexpr const char* kAutomaticFire = "Window_Game/MidRight/AutoAttackBtn";
constexpr double kSecondsToSettle = 3;

// A stop of the tour: the first of its paths that a finger reaches, then a look of `seconds`.
struct Stop {
  // Tried in this order, so the path to prefer goes first.
  std::vector<const char*> paths;
  // The client spends this time after the tap and the record keeps it. TapFirstReached adds no
  // wait of its own, so it must be long enough for the next stop to appear.
  double seconds;
};

// The stops form a chain: most closing buttons belong to the window that the stop before opened,
// so moving or dropping one stop breaks those after it. The last stop must lead back to where the
// first can be tapped, because the round is played twice.
const Stop kTour[] = {
    {{"Window_LobbyMenu/ShopButton"}, 3},
    {{"Window_Shop/Head/btnClose"}, 1},
    {{"Window_LobbyMenu/MailButton"}, 3},
    {{"Window_Email/BtnClose"}, 1},
    {{"Window_Lobby/Activity/Ranking/Ranking"}, 3},
    {{"Window_Rank/BtnClose"}, 1},
    {{"Window_Lobby/Activity/FuLi/FuLiBtn"}, 3},
    {{"Window_FuLi/BtnClose"}, 1},
    {{"Window_LobbyMenu/TaskButton"}, 3},
    {{"Window_Task/BtnClose"}, 1},
    {{"Window_LobbyMenu/Layout/BagButton"}, 3},
    {{"Window_Bag/BtnClose"}, 1},
    {{"Window_LobbyMenu/ExchangeButton"}, 3},
    {{"Window_Exchange/Head/btnClose"}, 1},
    {{"Window_Lobby/Activity/QianYuanHongBao/QianYuanHongBaoBtn"}, 3},
    {{"Window_NewUserActivity/BtnClose"}, 1},
    {{"Window_Lobby/Activity/Games/SpaceWar/Button"}, 4},
    {{"Window_SpaceWar/CloseBtn"}, 1},
    {{"Window_Lobby/Activity/Games/TreasureLoot/Button"}, 3},
    {{"Window_TreasureLoot/CloseBtn"}, 1},
    {{"Window_Lobby/GameMenu/BtnJianDingSuo"}, 3},
    {{"Window_JianDing/BtnClose"}, 1},
    {{"Window_Lobby/Activity/KaiXinMangHe/KaiXinMangHeBtn"}, 3},
    {{"Window_BlindBox/CloseBtn"}, 1},
    // The cave, and back.
    {{"Window_Lobby/GameMenu/BtnLiLian"}, 2},
    {{"Window_Popout/Popout/ON/ONButton", "Window_Lobby/StagePanel/Stage1"}, 10},
    {{"Window_Lobby/GamePanel/Menus/MenuButton"}, 1},
    {{"Window_Lobby/GamePanel/Menus/List/BtnTuiChu"}, 3},
    // A battle of monsters and heroes, with a look at the heroes and the pocket.
    {{"Window_LobbyMenu/HongBaoButton"}, 6},
    {{"Window_Main/Menu/Battery"}, 3},
    {{"Window_Battery/Close"}, 1},
    {{"Window_Main/Menu/Pocket"}, 3},
    {{"Window_Pocket/Close"}, 15},
    {{"Window_Game/UpLeft/MenuBtn"}, 1},
    {{"Window_Game/UpLeft/MenuBtn/Menu/Exit"}, 1},
    {{"Window_Game/ExitInfo/ExitBtn"}, 5},
};

class Game : public Drive::HeadlessGame {
 public:
  // The client's log is swallowed. A client that does not start throws here, so an existing Game
  // is one that runs.
  Game() : HeadlessGame({.log = [](LogLevel, std::string_view) {}}) {
    StartClient(Drive::Boot::Quick);
    if (!WaitUntilRunning()) {
      throw std::runtime_error("the headless client did not start");
    }
  }

  // Where a player taps it, and the tap.
  Bench::Tap TapAndTell(const char* path) {
    // WaitUntil reports giving up by returning false, which becomes an error that names the path.
    if (!WaitUntil([&] { return IsShown(path); })) {
      throw std::runtime_error(std::string(path) + " did not appear");
    }
    return TapShown(path);
  }

  // The first of the paths that a finger reaches.
  Bench::Tap TapFirstReached(const std::vector<const char*>& paths) {
    // Kept until the end, so that when no path works the error gives the reason for each one.
    std::string misses;
    for (const char* path : paths) {
      try {
        return TapShown(path);
      } catch (const Drive::DriverError& error) {
        misses += std::string(error.what()) + "; ";
      }
    }
    throw std::runtime_error("the tour is lost: " + misses);
  }

  // Fills the first three taps of `way` and leaves enterBattle and automaticFire to the caller.
  void LogIn(const char* account, WayIn& way) {
    Wait(kSecondsToSettle);
    way.closeNotice = TapAndTell(kNoticeClose);
    way.userName = TapAndTell(kUserName);
    // Goes to the field tapped just before. The text itself is not part of the record.
    Type(account);
    way.logIn = TapAndTell(kLogIn);
    if (!WaitUntil([&] { return IsShown("Window_Lobby"); })) {
      throw std::runtime_error("the headless client did not reach the lobby");
    }
    Wait(kSecondsToSettle);
  }

 private:
  Bench::Tap TapShown(const char* path) {
    // Measured before the tap, which may close or move the widget. Bench::Tap is spelled out
    // because plain Tap is a method here.
    const Vec2 centre = Find(path).CanvasRect().Center();
    Bench::Tap tap{.path = path, .pixel = Camera::Get().CanvasToScreen().Apply(centre)};
    Tap(path);
    return tap;
  }
};

std::vector<TourStep> PlayRound(Game& game) {
  std::vector<TourStep> steps;
  for (const Stop& stop : kTour) {
    steps.push_back({.tap = game.TapFirstReached(stop.paths), .seconds = stop.seconds});
    game.Wait(stop.seconds);
  }
  return steps;
}

}  // namespace

WayIn RecordWayIn() {
  Game game;
  WayIn way;
  game.LogIn(kAccount, way);
  way.enterBattle = game.TapAndTell(kEnterBattle);
  game.Wait(kSecondsToSettle);
  way.automaticFire = game.TapAndTell(kAutomaticFire);
  return way;
}

Tour RecordTour() {
  Game game;
  // LogIn needs somewhere to put its taps; the tour does not return them.
  WayIn way;
  game.LogIn(kTourAccount, way);
  Tour tour;
  tour.first = PlayRound(game);
  // The same client plays on, so this round meets whatever state the first one left.
  tour.again = PlayRound(game);
  return tour;
}

}  // namespace Bench

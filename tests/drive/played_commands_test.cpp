// The driver's commands that reach into the game, played against the stand-in.
#include <nlohmann/json.hpp>

#include "drive/commands.h"
#include "game_support/game_test.h"
#include "proto/common/login.h"
#include "ui/services/sound_component.h"

namespace Drive {
namespace {

using Json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Commands run on the test itself, so what they change and what the fixture's own calls (Tap,
// Wait, DismissNotice) do meet in one game.
class PlayedCommands : public Testing::GameTest {
 protected:
  Json Answer(std::string_view line) {
    // A refused command fails the test without ending it, and the reply still goes back to the
    // caller.
    const Json answer = Json::parse(RunCommand(*this, line));
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer;
    return answer;
  }

  void OnLoginScreen() {
    DismissNotice();
    // Asking takes the calls made so far, so a later "host" would list only newer ones.
    Answer("host");
  }

  // The paths of the login-failure tips, in the order in which tree lists them and spelled as get
  // takes them.
  std::vector<std::string> TipPaths() {
    std::vector<std::string> paths;
    const Json tree = Answer("tree Window_Flying/Center");
    for (const Json& node : tree["nodes"]) {
      if (node["text"] == "登陆失败") {
        paths.push_back(node["path"]);
      }
    }
    return paths;
  }
};

TEST_F(PlayedCommands, HostListsTheCallsSinceTheLastTimeWithTheKeyMasked) {
  LogInAsGuest();
  const Json calls = Answer("host")["calls"];
  const auto alipay =
      std::ranges::find(calls, "SetAliPayData", [](const Json& call) { return call["method"]; });
  // Ends the test when the call is absent, since the iterator is dereferenced next.
  ASSERT_NE(alipay, calls.end()) << calls;
  EXPECT_EQ((*alipay)["arguments"],
            Json::parse(R"(["0000000000000001","0000000000000009","***"])"));
  // Searches the whole list, so the key may not show in another call's arguments either.
  EXPECT_THAT(calls.dump(), Not(HasSubstr("dummy-private-key")));
  EXPECT_EQ(Answer("host")["calls"], Json::array());

  // Those of a client that has quit are kept for the next look.
  Restart();
  EXPECT_THAT(Answer("host")["calls"].dump(), HasSubstr(R"("method":"getChannelID")"));
  DismissNotice();
  Tap("Window_Login/btnWechatLogin");
  // Compared whole, because the look before the tap emptied the list and only the tap's call is
  // left.
  EXPECT_EQ(Answer("host")["calls"], Json::parse(R"([{"method":"wxLogin","arguments":[]}])"));
}

TEST_F(PlayedCommands, ACallbackCarriesTheTestersText) {
  OnLoginScreen();
  Answer("callback wxLoginCallback 1|x");
  Answer("callback wxLoginCallback 0|a|b");
  Answer("callback noSuchCallback 0|c1");
  Wait(0.2);
  // Of the three callbacks only "1|x" raises a tip. "0|a|b" and the unknown name are answered with
  // ok, yet bring neither a tip nor a login request.
  EXPECT_EQ(TipPaths().size(), 1);
  EXPECT_THAT(Server().Received<ZoHotfix::A0002_Login_C2R>(), IsEmpty());

  Answer("callback wxLoginCallback 0|c1");
  WaitForLobby();
  EXPECT_EQ(Server().Received<ZoHotfix::A0002_Login_C2R>().back().LoginType, 5);
  EXPECT_THAT(Server().Received<ZoHotfix::A0002_Login_C2R>().back().DataStr, StartsWith("c1@"));
}

TEST_F(PlayedCommands, APathNamesEachOfTwoTipsAsTreePrintsThem) {
  OnLoginScreen();
  Answer("callback wxLoginCallback 1|x");
  Answer("callback wxLoginCallback 1|x");
  Wait(0.1);
  const std::vector<std::string> paths = TipPaths();
  ASSERT_EQ(paths.size(), 2);
  // Siblings of one name are numbered from 1, so paths[1] is item [2].
  EXPECT_EQ(paths[1], "Window_Flying/Center/FlyingTextItem[2]/Text");
  for (const std::string& path : paths) {
    EXPECT_EQ(Answer("get " + path)["text"], "登陆失败") << path;
  }
  // Children() counts from 0, so this hides the item that a path calls [1]. A hidden node is still
  // found by get, which reports it inactive.
  Find("Window_Flying/Center").Children()[0].Hide();
  EXPECT_TRUE(Answer("get Window_Flying/Center/FlyingTextItem[2]")["active"]);
  EXPECT_FALSE(Answer("get Window_Flying/Center/FlyingTextItem[1]")["active"]);
}

TEST_F(PlayedCommands, TimeInTheBackgroundCanEndTheSession) {
  LogIn();
  for (const char* line : {"pause", "wait 1", "resume", "wait 0.5"}) {
    Answer(line);
  }
  EXPECT_EQ(DialogText(), "");

  // One second away left no dialog, 41 seconds bring one. The half second after resume gives the
  // game frames in which to notice.
  for (const char* line : {"pause", "wait 41", "resume", "wait 0.5"}) {
    Answer(line);
  }
  EXPECT_THAT(DialogText(), HasSubstr("断开"));
}

TEST_F(PlayedCommands, WithoutANetworkTheHeartbeatEndsTheSessionAndWithOneTheNextLoginWorks) {
  LogIn();
  Answer("reach 0");
  Wait(11);
  EXPECT_THAT(DialogText(), HasSubstr("断开"));
  EXPECT_THAT(TakeExceptions(), Contains(HasSubstr("session已经被Dispose了")));

  Answer("reach 1");
  Confirm();
  LogIn();
  // The same 11 seconds that ended the session without a network now pass without a dialog.
  Wait(11);
  EXPECT_EQ(DialogText(), "");
}

TEST_F(PlayedCommands, SoundsListsTheMusicWithItsVolumeLoopAndMute) {
  LogIn();
  const Json music = Json::parse(R"([{"clip":"lobbybgm","volume":0.24,"loop":true,"mute":false}])");
  EXPECT_EQ(Answer("sounds")["sounds"], music);

  ZoModel::SoundComponent::Instance()->SetMuted(ZoModel::SoundType::Music, true);
  EXPECT_EQ(Answer("sounds")["sounds"][0]["mute"], true);
  Tap("Window_LobbyMenu/ActivityButton");
  Wait(0.05);
  const Json playing = Answer("sounds")["sounds"];
  // Searched for anywhere in the list, so the test does not depend on where the click stands
  // beside the music.
  EXPECT_THAT(playing.dump(), HasSubstr(R"("clip":"click")"));
}

TEST_F(PlayedCommands, GetTellsWhatTheWidgetsOfAWindowShow) {
  LogIn();
  const Json icon = Answer("get Window_Lobby/TopHead/GoldCoinButton/Icon");
  EXPECT_EQ(icon["picture"], "art/icons/coin");
  // The icon takes no taps itself; the node above it does.
  EXPECT_EQ(icon["taps"], false);
  const Json button = Answer("get Window_Lobby/TopHead/GoldCoinButton");
  EXPECT_EQ(button["taps"], true);
  EXPECT_EQ(button["button"], true);
}

}  // namespace
}  // namespace Drive

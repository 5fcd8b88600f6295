#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/storage/credentials.h"
#include "engine/storage/files.h"
#include "engine/storage/keyring.h"
#include "game_support/game_test.h"
#include "proto/common/login.h"
#include "proto/error_code.h"
#include "support/held_workers.h"
#include "support/secret_service_session.h"

namespace ZoHotfix {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kBusyMark = "Window_Login/Load";

class Login : public Testing::GameTest {
 protected:
  void Choose(std::string_view button) {
    DismissNotice();
    Tap(std::string("Window_Login/").append(button));
    Wait(0.05);
  }

  void RequestCode() {
    TypeInto("PhoneLoginPanel/PhoneInput", "13800000000");
    TapAndWait("PhoneLoginPanel/SubmitBtn");
  }

  void ExpectLobbyAfterLoginOfType(int type) {
    WaitForLobby();
    EXPECT_EQ(Server().Received<A0002_Login_C2R>().back().LoginType, type);
    EXPECT_EQ(TextOf("PlayerName/nickName"), Me().profile.NickName);
    EXPECT_FALSE(IsShown("Window_Login"));
  }

  void ExpectSameAccountAfterRestart(std::string_view button, int type) {
    const Server::Player* before = &Me();
    Restart();
    Choose(button);
    ExpectLobbyAfterLoginOfType(type);
    EXPECT_EQ(&Me(), before);
  }

  // After a guest's key has gone into the Secret Service, a start without the session bus (a
  // terminal over ssh) and a tap on the guest button. The bus comes back with BringTheBusBack, or
  // at the test's end.
  const Server::Player* TapAsTheGuestWithItsKeyOutOfReach() {
    Restart();
    Choose("btnTouristLogin");
    ExpectLobbyAfterLoginOfType(2);
    const Server::Player* guest = &Me();
    hiddenBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Restart();
    DismissNotice();
    Tap("Window_Login/btnTouristLogin");
    Wait(0.1);
    return guest;
  }

  // Quits, lets `change` do what it does to the folder, and starts again.
  template <class Change>
  void RestartAfter(const Change& change) {
    QuitClient();
    change(DataFolder());
    Restart();
  }

  void BringTheBusBack() {
    if (hiddenBus) {
      setenv("DBUS_SESSION_BUS_ADDRESS", std::exchange(hiddenBus, std::nullopt)->c_str(), 1);
    }
  }

  ~Login() override { BringTheBusBack(); }

  void ExpectNowhereInTheClear(std::string_view key) {
    const std::string secret = Engine::Credentials::Get(key);
    ASSERT_FALSE(secret.empty());
    EXPECT_FALSE(Logged(secret));
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder())) {
      if (file.is_regular_file()) {
        std::ostringstream bytes;
        bytes << std::ifstream(file.path()).rdbuf();
        EXPECT_THAT(bytes.str(), Not(HasSubstr(secret))) << file.path();
      }
    }
  }

  std::optional<std::string> hiddenBus;
};

TEST_F(Login, TheNoticeComesFirstAndReopensOnItsFirstPage) {
  Wait(0.1);
  EXPECT_THAT(TextOf("Window_Notice/UpdateScrollView/Viewport/Text"), HasSubstr("veteran"));
  Snapshot("Window_Notice");
  Tap("Window_Notice/Menu/Activity");
  EXPECT_FALSE(IsShown("Window_Notice/UpdateScrollView"));
  Snapshot("Window_Notice-activities");
  DismissNotice();
  Snapshot("Window_Login");

  LogIn();
  Standin().Http().Fail("/update/Orvalet_main/notice.txt", 500);
  TapAndWait("Window_LobbyMenu/ActivityButton");
  EXPECT_TRUE(IsShown("Window_Notice/UpdateScrollView"));
  EXPECT_EQ(TextOf("Window_Notice/UpdateScrollView/Viewport/Text"), "获取公告失败！");
}

TEST_F(Login, AGuestComesBackAsTheSamePlayer) {
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  ExpectSameAccountAfterRestart("btnTouristLogin", 2);
  EXPECT_FALSE(Logged(Engine::Credentials::Get("LoginVoucher")));
}

// A preferences.json far larger than memory (a sparse file) is a damaged one, and the guest plays.
TEST_F(Login, AGuestPlaysWhenThePreferencesAreLargerThanMemory) {
  const std::filesystem::path preferences = DataFolder() / "preferences.json";
  std::ofstream{preferences};
  std::error_code error;
  std::filesystem::resize_file(preferences, uintmax_t{1} << 40, error);
  if (error) {
    GTEST_SKIP() << "no sparse file of a terabyte here";
  }
  Restart();
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  EXPECT_TRUE(Logged(preferences.string() + " is damaged"));
  ExpectSameAccountAfterRestart("btnTouristLogin", 2);
  EXPECT_LT(std::filesystem::file_size(preferences), 1 << 20);
}

// After the guest's key has gone into the Secret Service, a start without the session bus (a
// terminal over ssh) and a tap on the guest button.
TEST_F(Login, AGuestWhoseKeyIsOutOfReachIsToldAndComesBackWithTheKey) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  const Server::Player* guest = TapAsTheGuestWithItsKeyOutOfReach();
  EXPECT_THAT(DialogText(), testing::HasSubstr("已保存的登录暂时无法打开"));
  Snapshot("Window_Login-saved-login-out-of-reach");
  Decline();
  EXPECT_EQ(DialogText(), "");
  Tap("Window_Login/btnTouristLogin");
  Wait(0.1);
  Confirm();
  Wait(0.1);
  EXPECT_THAT(DialogText(), testing::HasSubstr("credentials.bin.unopened"));
  Snapshot("Window_Login-keep-this-login");
  Decline();
  ExpectLobbyAfterLoginOfType(2);
  EXPECT_NE(&Me(), guest) << "this run's guest is another, kept in memory";

  BringTheBusBack();
  Restart();
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  EXPECT_EQ(&Me(), guest);
}

// The same start, where the player takes the way on that keeps this run's login: it is kept over
// the starts that follow, with or without the bus, and the old store lies beside it under another
// name.
TEST_F(Login, AGuestWhoseKeyIsOutOfReachCanKeepANewLoginInstead) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  // A way out taken before keeps its name.
  Engine::WriteFileAtomically(DataFolder() / "credentials.bin.unopened", "an older one");
  const Server::Player* oldGuest = TapAsTheGuestWithItsKeyOutOfReach();
  Confirm();
  Wait(0.1);
  for (const std::string& piece :
       {std::string("保存：旧登录改名为\ncredentials.bin.unopened-2"),
        std::string("留在游戏文件夹里"), std::string("不保存：本次的游客退出后无法找回")}) {
    EXPECT_THAT(DialogText(), HasSubstr(piece));
  }
  Confirm();
  ExpectLobbyAfterLoginOfType(2);
  const Server::Player* newGuest = &Me();
  EXPECT_NE(newGuest, oldGuest);
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "credentials.bin.unopened-2"));
  EXPECT_EQ(Engine::ReadFile(DataFolder() / "credentials.bin.unopened"), "an older one");

  for (const bool hasBus : {false, true}) {
    if (hasBus) {
      BringTheBusBack();
    }
    Restart();
    Choose("btnTouristLogin");
    EXPECT_EQ(DialogText(), "") << "with the bus: " << hasBus;
    ExpectLobbyAfterLoginOfType(2);
    EXPECT_EQ(&Me(), newGuest) << "with the bus: " << hasBus;
  }
}

// A saved login that is damaged or has lost its key is set aside without a question. Where it is
// kept under a new name, the login screen says so as soon as it opens, before any tap, over the
// game's notice, once, with one button that begins no login: a player who then quits has been told
// too, and the next start begins a new guest without a word. Where it cannot be moved aside, it
// stays, and the first tap says that this run's guest is not kept.
TEST_F(Login, ADamagedSavedLoginIsToldOnceAndANewGuestBegins) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool isNameFree;
    std::vector<const char*> told;
  };
  const Case cases[] = {
      {"kept aside",
       true,
       {"已保存的登录无法打开", "（文件已损坏）", "credentials.bin.damaged-2", "现在开始新的登录"}},
      {"no name free",
       false,
       {"已保存的登录无法打开", "也无法改名保留", "本次的游客退出后无法找回"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Choose("btnTouristLogin");
    ExpectLobbyAfterLoginOfType(2);
    const Server::Player* oldGuest = &Me();
    RestartAfter([&](const fs::path& folder) {
      fs::create_directories(folder / "credentials.bin.damaged");
      for (int number = 2; number <= (each.isNameFree ? 1 : 1000); ++number) {
        fs::create_directories(folder / ("credentials.bin.damaged-" + std::to_string(number)));
      }
      fs::resize_file(folder / "credentials.bin", 20);
    });
    Wait(0.1);
    const size_t logins = Server().Received<A0002_Login_C2R>().size();
    if (each.isNameFree) {
      for (const char* piece : each.told) {
        EXPECT_THAT(DialogText(), HasSubstr(piece));
      }
      EXPECT_TRUE(IsShown("Window_Notice")) << "the game's notice is beneath it";
      Snapshot("Window_Login-saved-login-set-aside");
      Confirm();
      EXPECT_EQ(DialogText(), "");
      EXPECT_TRUE(IsShown("Window_Notice"));
      Wait(0.5);
      EXPECT_EQ(Server().Received<A0002_Login_C2R>().size(), logins) << "a login began";
      Restart();
      Wait(0.1);
      EXPECT_EQ(DialogText(), "") << "told again at the next start";
      Choose("btnTouristLogin");
      EXPECT_EQ(DialogText(), "") << "told again at the tap";
    } else {
      EXPECT_EQ(DialogText(), "") << "told before the tap, which says what the login costs";
      Choose("btnTouristLogin");
      for (const char* piece : each.told) {
        EXPECT_THAT(DialogText(), HasSubstr(piece));
      }
      Snapshot("Window_Login-saved-login-stays");
      Confirm();
    }
    ExpectLobbyAfterLoginOfType(2);
    const Server::Player* newGuest = &Me();
    EXPECT_NE(newGuest, oldGuest);

    Restart();
    Choose("btnTouristLogin");
    EXPECT_EQ(DialogText().empty(), each.isNameFree) << "told again where it stays";
    if (!each.isNameFree) {
      Confirm();
    }
    ExpectLobbyAfterLoginOfType(2);
    EXPECT_EQ(&Me() == newGuest, each.isNameFree);
    RestartAfter([](const fs::path& folder) {
      for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("credentials.")) {
          fs::remove_all(entry.path());
        }
      }
    });
  }
}

// A saved login set aside at the loading screen of a start that ends there (a quit, a kill) is
// told at the next start's login screen, once: the mark of it lives in the folder.
TEST_F(Login, ASavedLoginSetAsideBeforeTheLoginScreenIsToldAtTheNextStart) {
  namespace fs = std::filesystem;
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  QuitClient();
  fs::resize_file(DataFolder() / "credentials.bin", 20);
  StartClient(Drive::Boot::Quick);
  // As the loading screen does, and the game ends before its login screen.
  Engine::Credentials::StartReading();
  ASSERT_TRUE(Engine::Credentials::WaitForWrites(std::chrono::seconds(10)));
  ASSERT_TRUE(fs::exists(DataFolder() / "credentials.bin.damaged"));
  ASSERT_FALSE(IsShown("Window_Login"));
  QuitClient();
  for (int start = 0; start < 2; ++start) {
    Restart();
    Wait(0.1);
    if (start == 0) {
      EXPECT_THAT(DialogText(), HasSubstr("credentials.bin.damaged"));
      EXPECT_THAT(DialogText(), HasSubstr("（文件已损坏）"));
      Confirm();
    }
    EXPECT_EQ(DialogText(), "") << "start " << start;
  }
}

// A reading that sets the saved login aside only after the login screen has opened (held here by
// the workers, as a slow disk would hold it) is told at the frame that knows it.
TEST_F(Login, ASavedLoginSetAsideOnceTheLoginScreenIsOpenIsToldThen) {
  namespace fs = std::filesystem;
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  const fs::path later = DataFolder() / "later";
  RestartAfter([&](const fs::path& folder) {
    fs::create_directories(later);
    for (const char* file : {"credentials.bin", "credentials.key"}) {
      fs::rename(folder / file, later / file);
    }
    fs::resize_file(later / "credentials.bin", 20);
  });
  Wait(0.1);
  ASSERT_EQ(DialogText(), "");
  {
    Testing::HeldWorkers held;
    ASSERT_TRUE(held.AreAllHeld());
    Engine::Folders::SetWritable(later);
    Wait(0.2);
    EXPECT_EQ(DialogText(), "");
    held.Release();
    EXPECT_TRUE(WaitUntil([this] { return !DialogText().empty(); }));
  }
  EXPECT_THAT(DialogText(), HasSubstr("credentials.bin.damaged"));
  EXPECT_TRUE(fs::exists(later / "credentials.bin.damaged"));
  Confirm();
  EXPECT_EQ(DialogText(), "");
  Engine::Folders::SetWritable(DataFolder());
}

// The name that the way out promised has been taken meanwhile: nothing is written over the old
// store, the player is told so, and the old guest comes back once its key can be reached.
TEST_F(Login, AWayOutThatCannotRenameTheOldLoginSaysSoAndKeepsNothing) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  const Server::Player* oldGuest = TapAsTheGuestWithItsKeyOutOfReach();
  Confirm();
  Wait(0.1);
  Engine::WriteFileAtomically(DataFolder() / "credentials.bin.unopened", "taken meanwhile");
  Confirm();
  // Once the lane has tried the rename, behind the writes before it.
  ASSERT_TRUE(WaitUntil([this] { return !DialogText().empty(); }));
  for (const char* piece :
       {"打不开的旧登录无法改名保留", "它仍是 credentials.bin，没有被改动",
        "能取得它的密钥时就会回来", "本次登录只保留到游戏结束", "本次的游客退出后无法找回"}) {
    EXPECT_THAT(DialogText(), HasSubstr(piece));
  }
  Snapshot("Window_Login-old-login-not-kept-aside");
  Confirm();
  ExpectLobbyAfterLoginOfType(2);
  EXPECT_NE(&Me(), oldGuest);

  BringTheBusBack();
  Restart();
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  EXPECT_EQ(&Me(), oldGuest);
}

// A login by account and password is told of a saved login that could not be set aside, and asked
// before it goes on beside a saved login out of reach, as the other kinds are; but it keeps nothing
// of its own, so it is not offered to keep itself in the old one's place, which would only move
// that aside.
TEST_F(Login, AnAccountLoginIsToldAndAskedAsEveryOtherKind) {
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  RestartAfter([](const std::filesystem::path& folder) {
    for (int number = 1; number <= 1000; ++number) {
      std::filesystem::create_directories(
          folder / ("credentials.bin.damaged" + (number > 1 ? "-" + std::to_string(number) : "")));
    }
    std::filesystem::resize_file(folder / "credentials.bin", 20);
  });
  DismissNotice();
  TypeInto("Window_Login/userName", "veteran");
  Tap("Window_Login/btnLogin");
  Wait(0.1);
  EXPECT_THAT(DialogText(), HasSubstr("已保存的登录无法打开"));
  EXPECT_THAT(DialogText(), HasSubstr("本次登录退出后失效"));
  EXPECT_FALSE(Server().Received<A0002_Login_C2R>().size() > 1) << "logged in before the notice";
  Confirm();
  ExpectLobbyAfterLoginOfType(4);

  if (!Testing::StartSecretService()) {
    return;
  }
  RestartAfter([](const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("credentials.")) {
        std::filesystem::remove_all(entry.path());
      }
    }
  });
  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  hiddenBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  Restart();
  DismissNotice();
  TypeInto("Window_Login/userName", "veteran");
  Tap("Window_Login/btnLogin");
  Wait(0.1);
  EXPECT_THAT(DialogText(), HasSubstr("已保存的登录暂时无法打开"));
  Confirm();
  ExpectLobbyAfterLoginOfType(4);
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "credentials.bin.unopened"));
}

// On this computer a WeChat account follows the device id that the saved login holds: one that is
// not kept cannot be found again, as a guest cannot.
TEST_F(Login, AWeChatLoginThatIsNotKeptIsToldItsAccountIsGoneForGood) {
  if (!Testing::StartSecretService()) {
    GTEST_SKIP() << "no Secret Service can be started here";
  }
  std::vector<const Server::Player*> unkept;
  for (int start = 0; start < 2; ++start) {
    TapAsTheGuestWithItsKeyOutOfReach();
    Decline();
    Tap("Window_Login/btnWechatLogin");
    Wait(0.1);
    Confirm();
    Wait(0.1);
    EXPECT_THAT(DialogText(), HasSubstr("本次微信账号退出后找不回"));
    EXPECT_THAT(DialogText(), Not(HasSubstr("下次启动需要重新登录")));
    Decline();
    ASSERT_TRUE(WaitUntil([this] { return IsShown("HostPrompt"); }));
    Tap("HostPrompt/Approve");
    ExpectLobbyAfterLoginOfType(5);
    unkept.push_back(&Me());
    BringTheBusBack();
  }
  EXPECT_NE(unkept[0], unkept[1]) << "the next WeChat login is another account";
}

TEST_F(Login, WeChatAsksOnceAndThenUsesItsTokenUntilThatExpires) {
  Choose("btnWechatLogin");
  TapAndWait("HostPrompt/Deny");
  EXPECT_EQ(LastTip(), "登陆失败");
  Choose("btnWechatLogin");
  Snapshot("HostPrompt-wechat");
  Tap("HostPrompt/Approve");
  ExpectLobbyAfterLoginOfType(5);
  ExpectNowhereInTheClear("WechatLoginToken");
  ExpectSameAccountAfterRestart("btnWechatLogin", 3);

  Restart();
  Engine::Credentials::Set("WechatLoginToken", "expired");
  Choose("btnWechatLogin");
  Wait(0.2);
  Tap("HostPrompt/Approve");
  ExpectLobbyAfterLoginOfType(5);
}

TEST_F(Login, APhoneLogsInByCodeAndThenByToken) {
  Choose("btnPhoneLogin");
  RequestCode();
  const std::string code = LastTip().substr(LastTip().size() - 6);
  TapAndWait("PhoneLoginPanel/SubmitBtn");
  EXPECT_EQ(LastTip(), "冷却中，请稍后再试");
  TypeInto("PhoneLoginPanel/CodeInput", code);
  Wait(3);
  EXPECT_EQ(TextOf("PhoneLoginPanel/SubmitBtn/Text"), "57");
  Snapshot("Window_Login-phone");

  Tap("PhoneLoginPanel/PhoneLoginBtn");
  ExpectLobbyAfterLoginOfType(7);
  ExpectNowhereInTheClear("LoginToken");
  ExpectNowhereInTheClear("LoginVoucher");
  ExpectSameAccountAfterRestart("btnPhoneLogin", 8);
}

// Each login's secrets: where they may lie, and where they must not.
TEST_F(Login, NoCodeTokenKeyOrPasswordIsLoggedOrStoredInTheClear) {
  namespace fs = std::filesystem;
  const bool hasSecretService = Testing::StartSecretService();
  Restart();
  std::vector<std::string> secrets;
  const auto keep = [&](std::string_view key) {
    secrets.push_back(Engine::Credentials::Get(key));
    EXPECT_FALSE(secrets.back().empty()) << key;
  };

  Choose("btnTouristLogin");
  ExpectLobbyAfterLoginOfType(2);
  keep("DeviceId");
  keep("LoginVoucher");

  Restart();
  Choose("btnPhoneLogin");
  RequestCode();
  const std::string code = LastTip().substr(LastTip().size() - 6);
  TypeInto("PhoneLoginPanel/CodeInput", code);
  Tap("PhoneLoginPanel/PhoneLoginBtn");
  ExpectLobbyAfterLoginOfType(7);
  secrets.push_back(code);
  keep("LoginVoucher");
  keep("LoginToken");

  Restart();
  DismissNotice();
  TypeInto("Window_Login/password", "hunter2");
  LogIn("veteran");
  ExpectLobbyAfterLoginOfType(4);
  secrets.emplace_back("hunter2");
  for (const A0003_LoginGate_C2G& request : Server().Received<A0003_LoginGate_C2G>()) {
    secrets.push_back(std::to_string(request.GateLoginKey));
  }
  ASSERT_GE(secrets.size(), 9);

  std::vector<std::pair<fs::path, std::string>> files;
  for (const auto& file : fs::recursive_directory_iterator(DataFolder())) {
    if (file.is_regular_file()) {
      std::ostringstream bytes;
      bytes << std::ifstream(file.path(), std::ios::binary).rdbuf();
      files.emplace_back(file.path(), bytes.str());
    }
  }
  for (const std::string& secret : secrets) {
    EXPECT_FALSE(Logged(secret)) << secret;
    for (const auto& [path, bytes] : files) {
      EXPECT_THAT(bytes, Not(HasSubstr(secret))) << secret << " in " << path;
    }
  }

  const fs::path store = DataFolder() / "credentials.bin";
  ASSERT_TRUE(fs::exists(store));
  if (hasSecretService) {
    const std::vector<std::string> keys = Testing::SecretsKeptFor(DataFolder());
    ASSERT_EQ(keys.size(), 1);
    const std::string& key = keys.front();
    ASSERT_EQ(key.size(), 64);
    EXPECT_FALSE(fs::exists(DataFolder() / "credentials.key"));
    std::string raw;
    for (size_t at = 0; at < key.size(); at += 2) {
      raw += static_cast<char>(std::stoi(key.substr(at, 2), nullptr, 16));
    }
    for (const auto& [path, bytes] : files) {
      EXPECT_THAT(bytes, Not(HasSubstr(key))) << path;
      EXPECT_THAT(bytes, Not(HasSubstr(raw))) << path;
    }
  } else {
    // Without a Secret Service only the files' owner can read the key beside the store.
    for (const fs::path& file : {store, DataFolder() / "credentials.key"}) {
      EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
  }
}

TEST_F(Login, TheCodeButtonCountsTheMinuteDownFromFiftyNine) {
  Choose("btnPhoneLogin");
  TypeInto("PhoneLoginPanel/PhoneInput", "13800000000");
  Tap("PhoneLoginPanel/SubmitBtn");
  std::vector<std::string> labels;
  std::vector<std::string> coveredLabels;
  for (int tenth = 0; tenth < 615; ++tenth) {
    const std::string label = TextOf("PhoneLoginPanel/SubmitBtn/Text");
    if (labels.empty() || labels.back() != label) {
      labels.push_back(label);
    }
    if (IsShown("PhoneLoginPanel/SubmitBtn/Gray") &&
        (coveredLabels.empty() || coveredLabels.back() != label)) {
      coveredLabels.push_back(label);
    }
    Wait(0.1);
  }
  std::vector<std::string> expected = {"获取"};
  for (int left = 59; left >= 1; --left) {
    expected.push_back(std::to_string(left));
  }
  expected.push_back("获取");
  EXPECT_EQ(labels, expected);
  // Covered from the answer to the end of the minute.
  expected.pop_back();
  EXPECT_EQ(coveredLabels, expected);
}

TEST_F(Login, AFailedRequestForACodeFreesTheForm) {
  Server().Refuse<C2R_Login_GetSMSCode>("", ZoModel::ErrorCode::ERR_PacketParserError);
  Choose("btnPhoneLogin");
  RequestCode();
  EXPECT_FALSE(IsShown(kBusyMark));
  EXPECT_FALSE(IsShown("PhoneLoginPanel/SubmitBtn/Gray"));
  EXPECT_THAT(TakeExceptions(), Each(HasSubstr("Rpc Error")));
}

TEST_F(Login, AnAccountIsSentByItsNameAlone) {
  DismissNotice();
  TypeInto("Window_Login/password", "hunter2");
  LogIn(" Veteran ");
  ExpectLobbyAfterLoginOfType(4);
  EXPECT_EQ(Server().Received<A0002_Login_C2R>().back().DataStr, "veteran");
  EXPECT_FALSE(Logged("hunter2"));
}

TEST_F(Login, ALateAnswerToASecondTapLeavesTheLobbyItsConnection) {
  DismissNotice();
  TypeInto("Window_Login/userName", "veteran");
  Server().Delay<A0002_Login_C2R>(0.5);
  Tap("Window_Login/btnLogin");
  Wait(0.3);
  Tap("Window_Login/btnLogin");
  WaitForLobby();
  EXPECT_EQ(Server().Received<A0002_Login_C2R>().size(), 2);
  EXPECT_EQ(Server().Received<A0003_LoginGate_C2G>().size(), 1);
}

TEST_F(Login, ASilentRealmTimesOutAndTheNextTryWorks) {
  Server().Withhold<A0002_Login_C2R>();
  Choose("btnTouristLogin");
  Wait(9);
  EXPECT_TRUE(IsShown(kBusyMark));
  Wait(1.2);
  EXPECT_EQ(LastTip(), "登陆超时，请重新尝试");
  EXPECT_FALSE(IsShown(kBusyMark));
  TakeExceptions();

  Server().Restore<A0002_Login_C2R>();
  LogInAsGuest();
}

TEST_F(Login, ARefusalOfTheRealmOrTheGateIsShownAndTheNextTryWorks) {
  const auto expectBothRoadsToStopWith = [this](std::string_view tip) {
    for (const char* button : {"btnTouristLogin", "btnLogin"}) {
      Choose(button);
      Wait(0.2);
      EXPECT_EQ(LastTip(), tip) << button;
      EXPECT_FALSE(IsShown(kBusyMark) || IsShown("Window_Lobby")) << button;
    }
  };
  DismissNotice();
  TypeInto("Window_Login/userName", "veteran");

  Server().Refuse<A0002_Login_C2R>("维护中");
  expectBothRoadsToStopWith("维护中");
  Server().Restore<A0002_Login_C2R>();
  Server().Refuse<A0003_LoginGate_C2G>("人数已满");
  expectBothRoadsToStopWith("人数已满");
  Server().Refuse<A0003_LoginGate_C2G>("", ZoModel::ErrorCode::ERR_ConnectGateKeyError);
  expectBothRoadsToStopWith("登录超时！");
  TakeExceptions();

  Server().Restore<A0003_LoginGate_C2G>();
  LogIn();
  EXPECT_EQ(Server().ConnectionCount(), 1);
}

}  // namespace
}  // namespace ZoHotfix

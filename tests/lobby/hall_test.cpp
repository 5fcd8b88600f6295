#include "account/host/desktop_host.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "engine/draw/painter.h"
#include "engine/widgets/image.h"
#include "game_support/game_test.h"
#include "proto/common/login.h"
#include "proto/game/player.h"
#include "proto/game/weapons.h"
#include "shell/resources/kw_resources.h"
#include "ui/widgets/red_dots.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

constexpr std::time_t kFridayAtOneToNine = 1'700'254'740;
constexpr std::time_t kOneDay = 24 * 3600;
constexpr const char* kTooLate = "你已不在可允许游戏时间";
constexpr const char* kMarqueeLine = "Window_Lobby/GlobalMessage/Bg/Text";

class Hall : public Testing::GameTest {
 protected:
  // Waits for the heartbeat to notice the loss.
  void ReturnToLoginByOfflineDialog() {
    ASSERT_TRUE(
        WaitUntil([this] { return DialogText().find("断开链接") != std::string::npos; }, 12));
    TakeExceptions();
    Confirm();
    ASSERT_TRUE(IsShown("Window_Login"));
  }

  void SubmitRealName(std::string_view number) {
    TypeInto("Window_RealName/nameInput", "张三");
    TypeInto("Window_RealName/numberInput", number);
    TapAndWait("Window_RealName/submitBtn");
  }
};

// The pictures of a window's template that fill most of the screen, on nodes that are shown.
std::vector<Ref<Sprite>> Backgrounds(std::string_view templatePath) {
  std::vector<Ref<Sprite>> found;
  const std::function<void(Node)> walk = [&](Node node) {
    if (!node.IsActiveSelf()) {
      return;
    }
    const Ref<Image> image = node.TryGet<Image>();
    if (image && image->sprite && image->sprite->Size().x * image->sprite->Size().y >= 512 * 512) {
      found.push_back(image->sprite);
    }
    for (const Node child : node.Children()) {
      walk(child);
    }
  };
  walk(KwFramework::KwResources::Load<Node>(templatePath));
  return found;
}

bool AreDecoded(const std::vector<Ref<Sprite>>& sprites) {
  return !sprites.empty() && std::ranges::all_of(sprites, [](const Ref<Sprite>& sprite) {
    return sprite->IsDecoded();
  });
}

bool AreNoneDecoded(const std::vector<Ref<Sprite>>& sprites) {
  return std::ranges::none_of(sprites,
                              [](const Ref<Sprite>& sprite) { return sprite->IsDecoded(); });
}

// Nothing here is drawn, so whatever is decoded was decoded ahead of its window.
TEST_F(Hall, DecodesTheSlowestWindowsAheadAndGivesBackThoseNotOpenedForABattle) {
  LogIn();
  Wait(3);
  EXPECT_TRUE(AreDecoded(Backgrounds("Windows/Quelm/Lobby/Window_Lobby")));
  const auto mine = Backgrounds("Windows/Quelm/Kuang/Window_Kuang");
  const auto spaceWar = Backgrounds("Windows/Quelm/SpaceWar/Window_SpaceWar");
  EXPECT_TRUE(AreDecoded(mine));
  EXPECT_TRUE(AreDecoded(spaceWar));
  // The shop's are not among them.
  EXPECT_TRUE(AreNoneDecoded(Backgrounds("Windows/Quelm/Shop/Window_Shop")));

  // Once its window has opened, they are like any others that it shows: given back soon after it
  // closes, in the lobby too.
  OpenWindow(WinEnum::Win_SpaceWar);
  CloseWindow(WinEnum::Win_SpaceWar);
  Wait(6);
  Engine::Painter().PaintScene();
  EXPECT_TRUE(AreNoneDecoded(spaceWar));
  EXPECT_TRUE(AreDecoded(mine));
  MapHelper::EnterBattle(1);
  Wait(2);
  EXPECT_TRUE(AreNoneDecoded(mine));

  TapAndWait("Window_Game/UpLeft/MenuBtn");
  TapAndWait("Window_Game/UpLeft/MenuBtn/Menu/Exit");
  TapAndWait("Window_Game/ExitInfo/ExitBtn");
  ASSERT_TRUE(WaitUntil([this] { return IsShown("Window_Lobby"); }));
  Wait(3);
  EXPECT_TRUE(AreDecoded(mine));
}

TEST_F(Hall, ShowsThePlayerAndFollowsTheirBalances) {
  LogIn();
  EXPECT_EQ(TextOf("PlayerState/Vip/VipTxt"), "VIP 9");
  EXPECT_TRUE(IsShown("PlayerState/Vip/VipIcon"));
  EXPECT_FALSE(IsShown("Window_LobbyMenu/Loading"));
  Wait(3);
  Snapshot("Window_Lobby");

  Me().SetCount(1, 123'456'789);
  Me().SetCount(2, 12'500);
  Me().SetCount(6, 54'321);
  Wait(0.1);
  EXPECT_EQ(TextOf("TopHead/GoldCoinButton/num"), "1.2亿");
  EXPECT_EQ(TextOf("TopHead/RedDiamondButton/num"), "1.3万");
  EXPECT_EQ(TextOf("TopHead/PearlButton/num"), "54321");

  Server().Refuse<A1001_GetUserInfo_C2G>("忙");
  Publish(Msg::ReGetUserInfo);
  Wait(0.1);
  EXPECT_EQ(TextOf("PlayerName/nickName"), Me().profile.NickName);
}

TEST_F(Hall, AfterADropAnotherAccountGetsALobbyOfItsOwn) {
  LogIn();
  Server().DropConnections();
  ReturnToLoginByOfflineDialog();
  Server().ForgetReceived();

  LogIn("ada");
  EXPECT_EQ(Server().Received<Actor_GetCannonMultipleInfo>().size(), 1);
  EXPECT_EQ(TextOf("PlayerName/nickName"), Me().profile.NickName);
  EXPECT_EQ(TextOf("PlayerState/Vip/VipTxt"), "VIP 2");
  TapAndWait("Window_LobbyMenu/JinBiButton");
  EXPECT_EQ(LastTip(), "VIP3才可以进入贵宾场哦~");
  Snapshot("Window_Flying");
  TapAndWait("Window_LobbyMenu/KeFuBtn");
  EXPECT_THAT(DialogText(), HasSubstr("QQ："));
}

// The player is told when the server keeps an awaited answer back, as after a drop; an answer that
// comes later changes nothing, and the next login is whole.
TEST_F(Hall, AnAnswerThatNeverComesIsTakenForALostLine) {
  constexpr const char* kOffline = "<color=#C92E14>与服务器断开链接, 请重新登陆</color>";
  Server().Withhold<A1001_GetUserInfo_C2G>();
  LogIn();
  EXPECT_EQ(TextOf("PlayerName/nickName"), "");
  EXPECT_TRUE(WaitUntil([this] { return DialogText() == kOffline; }, 16));
  TakeExceptions();
  Server().Restore<A1001_GetUserInfo_C2G>();
  Confirm();
  ASSERT_TRUE(IsShown("Window_Login"));

  Server().Delay<A1001_GetUserInfo_C2G>(20);
  LogIn();
  ASSERT_TRUE(WaitUntil([this] { return DialogText() == kOffline; }, 16));
  Wait(10);
  EXPECT_EQ(DialogText(), kOffline);
  EXPECT_EQ(TextOf("PlayerName/nickName"), "");
  TakeExceptions();
  Server().Restore<A1001_GetUserInfo_C2G>();
  Confirm();
  LogIn();
  EXPECT_EQ(TextOf("PlayerName/nickName"), Me().profile.NickName);
  EXPECT_TRUE(DialogText().empty());
}

TEST_F(Hall, ALossThatThePlayerHasConfirmedIsNotReportedAgain) {
  LogIn();
  Server().DropConnections();
  Wait(0.1);
  Publish(Msg::ReGetUserInfo);
  ReturnToLoginByOfflineDialog();
  Wait(11);
  EXPECT_EQ(DialogText(), "");
}

TEST_F(Hall, AnnouncementsScrollInTurnButNotThoseOfTheCardGame) {
  LogIn();
  for (const char* text : {"第一条", "翻翻乐大奖", "第二条"}) {
    Me().Push(Actor_GlobalMessage{.Info = text});
  }
  Wait(0.5);
  const Node line = Find(kMarqueeLine);
  EXPECT_LT(line.LocalPosition().x, line.Parent().LocalRect().max.x) << "the line shows at once";
  Wait(8.5);
  EXPECT_EQ(TextOf(kMarqueeLine), "第一条");
  Wait(2);
  EXPECT_EQ(TextOf(kMarqueeLine), "第二条");
}

TEST_F(Hall, ButtonsFoldShowDotsAndWaitForTheCatalogue) {
  Server().Withhold<Actor_GetServerConfig>();
  LogIn();
  TapAndWait("Activity/ZheKouLiBao");
  EXPECT_EQ(LastTip(), "数据拉取中，请稍后重试");

  for (const bool shown : {false, true}) {
    TapAndWait("Activity/MoreActivity");
    SetRedDot("sign", shown);
    EXPECT_EQ(IsShown("Activity/CunQianGuan") && IsShown("Activity/YueZhouKa"), shown);
    EXPECT_EQ(IsShown("Activity/FuLi/TipsNotice"), shown);
  }
}

TEST_F(Hall, TheHostHearsOfAReturnOnTheNextDayOnly) {
  const std::time_t firstDay = Server().Date();
  for (const int day : {0, 1, 2}) {
    Restart();
    Server().SetDate(firstDay + day * kOneDay);
    LogIn();
    EXPECT_EQ(std::ranges::count(Desktop::DesktopHost::Current()->calls, "onNextDays",
                                 &Desktop::HostCall::method),
              day == 1);
  }
}

TEST_F(Hall, AnUnverifiedPlayerMustGiveARealName) {
  LogIn("unverified");
  Snapshot("Window_RealName");
  Tap("Window_RealName/closeBtn");
  EXPECT_EQ(DialogText(), "请进行实名认证");
  Confirm();

  SubmitRealName("123");
  EXPECT_EQ(LastTip(), "实名认证失败，请输入正确信息！");
  SubmitRealName("110101199001011234");
  EXPECT_EQ(LastTip(), "您已完成实名认证！");
  EXPECT_FALSE(IsShown("Window_RealName"));
  EXPECT_FALSE(Logged("110101199001011234"));
}

TEST_F(Hall, WhoTurnsOutToBeAMinorMustLogInAgain) {
  LogIn("unverified");
  SubmitRealName("110101201501011234");
  EXPECT_EQ(LastTip(), "请重新登陆游戏");
  EXPECT_FALSE(Me().IsOnline());
}

TEST_F(Hall, AMinorOutsideTheHourIsStoppedAtEveryLogin) {
  for (int login = 0; login < 2; ++login) {
    DismissNotice();
    TypeInto("Window_Login/userName", "minor");
    Tap("Window_Login/btnLogin");
    EXPECT_TRUE(WaitUntil([this] { return DialogText() == kTooLate; }));
    Confirm();
    EXPECT_EQ(DialogText(), kTooLate);
    EXPECT_FALSE(Me().IsOnline());
    ReturnToLoginByOfflineDialog();
  }
}

TEST_F(Hall, AMinorPlaysUntilTheHourEnds) {
  Server().SetDate(kFridayAtOneToNine);
  LogIn("minor");
  Wait(55);
  EXPECT_EQ(DialogText(), "");
  Wait(6);
  EXPECT_EQ(DialogText(), kTooLate);
}

}  // namespace
}  // namespace ZoHotfix

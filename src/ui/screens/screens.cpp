#include "ui/screens/screens.h"

#include "core/log.h"
#include "core/tasks/delay.h"
#include "engine/draw/sprite.h"
#include "ui/screens/screen_view.h"
#include "ui/window/open.h"
#include "ui/window/preload.h"
#include "ui/window/ui_manager.h"

namespace ZoHotfix {
namespace {

using enum WinEnum;
using ScreenView::IScreenView;
using ScreenView::ScreenViewManager;

constexpr WinEnum kLoginWindows[] = {Win_Login, Win_Flying, Win_Notice, Win_Popout};

constexpr WinEnum kPreloadedInLobby[] = {
    Win_DiscountStore, Win_Task,        Win_Get,          Win_FuLi,         Win_Rank,
    Win_Setting,       Win_FirstCharge, Win_Shop,         Win_Exchange,     Win_Email,
    Win_Vip,           Win_Relief,      Win_Novice,       Win_RedPocketEx,  Win_RealName,
    Win_BlindBox,      Win_Bag,         Win_JianDing,     Win_FirstItemGet, Win_ItemInfo,
    Win_PopoutInfo,    Win_BuyItem,     Win_ActivityCard, Win_Weapon,       Win_Help,
};

constexpr WinEnum kClosedWithLobby[] = {
    Win_LobbyMenu,     Win_Lobby,
    Win_DiscountStore, Win_Task,
    Win_Get,           Win_FuLi,
    Win_Rank,          Win_Setting,
    Win_RedPocket,     Win_FirstCharge,
    Win_Shop,          Win_Exchange,
    Win_Email,         Win_Flying,
    Win_BuyItem,       Win_Vip,
    Win_Relief,        Win_Novice,
    Win_Help,          Win_PaoBeiLevelUp,
    Win_PlaneIn,       Win_DayLimitGift,
    Win_RedPocketEx,   Win_NewUserActivity,
    Win_RealName,      Win_SpecialGet,
    Win_YaoQianShu,    Win_JuBaoPen,
    Win_Treasure,      Win_Kuang,
    Win_TreasureLoot,  Win_BlindBox,
    Win_RichGame,      Win_FanLi,
    Win_SpaceWar,      Win_LeiChong,
    Win_Skin1001,      Win_DianShiChengJin,
    Win_LuckyChou,     Win_Skin,
    Win_MoreGame,      Win_ChargeChou,
    Win_NationalDay,   Win_Bag,
    Win_JianDing,      Win_FirstItemGet,
    Win_ItemInfo,
};

// What the login screen and the way into the lobby show in their first frame.
constexpr WinEnum kFirstShown[] = {Win_Login, Win_Notice, Win_Lobby, Win_LobbyMenu};
constexpr WinEnum kEnteringLobby[] = {Win_Lobby, Win_LobbyMenu};
// The windows of the lobby whose first frame would decode a full-screen picture. Not every one,
// for the memory.
constexpr WinEnum kHeavyFromLobby[] = {Win_Kuang, Win_RichGame, Win_SpaceWar};

class ScreenView_Login : public IScreenView {
  void BeginInit() override {
    if (!std::exchange(IsLoad, true)) {
      UIManager::Inst()->LoadWindows(kLoginWindows);
    }
    // Nothing of the last account may stay up, such as its checkout or its settings.
    UIManager::Inst()->CloseAllWindowsBut(Win_Flying);
    OpenWindow(Win_Login, UILayer::Bottom);
    // The player types meanwhile, and then waits for the server.
    KwFramework::Quelm::PreloadWhileOpen(Win_Login, kEnteringLobby);
    Log::Info("进入Login");
    if (const Node loading = Node::FindInScene("Window_Loading")) {
      loading.Hide();
    }
  }

  void BeginExit() override {
    for (const WinEnum window : {Win_Login, Win_Notice, Win_Popout}) {
      UIManager::Inst()->CloseWindow(window);
    }
  }
};

class ScreenView_Lobby : public IScreenView {
  void BeginInit() override {
    OpenWindow(Win_LobbyMenu, UILayer::Center);
    OpenWindow(Win_Lobby, UILayer::Bottom);
    OpenWindow(Win_Flying, UILayer::Top);
    if (!std::exchange(IsLoad, true)) {
      OnLoadWindows();
    } else {
      PreloadWhileIdle();
    }
  }

  // Those of the windows that are slowest to open.
  static void PreloadWhileIdle() {
    KwFramework::Quelm::PreloadWhileOpen(Win_Lobby, kHeavyFromLobby,
                                         KwFramework::Quelm::Pictures::Large);
  }

  void BeginExit() override {
    for (const WinEnum window : kClosedWithLobby) {
      UIManager::Inst()->CloseWindow(window);
    }
    // A battle needs the memory more.
    KwFramework::Quelm::ForgetUnopened(kHeavyFromLobby);
    Log::Info("退出Lobby");
  }

  // One window a frame, so that the loading bar moves, from the frame after the lobby's own.
  static ZoVoid OnLoadWindows() {
    Log::Error("开始加载");
    float loaded = 0;
    for (const WinEnum window : kPreloadedInLobby) {
      // Not Delay(0): begun before this frame's timers run, that would end in this very frame.
      co_await Delay(1);
      // The loading panel goes only when the count is complete.
      Guarded([window] { UIManager::Inst()->LoadWindow(window); });
      Publish(Msg::WinLoadPercent, ++loaded / std::size(kPreloadedInLobby));
    }
    // Only this window's listener puts the equipped skin on the plane.
    UIManager::Inst()->LoadWindow(Win_Skin1001);
    PreloadWhileIdle();
  }
};

class ScreenView_Map : public IScreenView {
  void BeginInit() override { OpenWindow(Win_Game, UILayer::Bottom); }
  void BeginExit() override {
    UIManager::Inst()->CloseWindow(Win_Game);
    // The field's planes, effects and skies, which the lobby does not draw.
    Engine::Sprite::LetGoOfAll();
  }
};

class ScreenView_Demo1_Screenview : public IScreenView {
  void BeginInit() override {
    IsLoad = true;
    Log::Info("进入demo1");
  }

  void BeginExit() override {
    IsLoad = false;
    Log::Info("退出Test Screen 1");
  }
};

}  // namespace

void QueueTheStart() {
  KwFramework::Quelm::QueuePreload(kFirstShown);
}

void RegisterScreens(TypeTable& types) {
  ScreenViewManager::RegisterManager(types);
  ScreenViewManager::Register<ScreenView_Login>(types, ScreenViewEnum::Login);
  ScreenViewManager::Register<ScreenView_Lobby>(types, ScreenViewEnum::Lobby);
  ScreenViewManager::Register<ScreenView_Map>(types, ScreenViewEnum::Map);
  ScreenViewManager::Register<ScreenView_Demo1_Screenview>(types, ScreenViewEnum::Demo1);
}

}  // namespace ZoHotfix

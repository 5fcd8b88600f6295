/*
 * Builds the battle's panels on one frame and takes them through entry, play and exit. Open clears
 * what the last battle left, hands the loading overlay the step that enters the player, then asks
 * the server for the figures that two of the side panels show. Leaving works the same way:
 * StartLeaving tells the server and gives the overlay Leave as its step, and Leave goes to the
 * lobby. The panels hear of round and fire changes through published messages, not through direct
 * calls.
 */
#include "battle/windows/window_game.h"

#include "account/model/login_helper.h"
#include "account/model/user_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/fire_component.h"
#include "battle/field/game_background_component.h"
#include "battle/field/plane_component.h"
#include "battle/field/player_component.h"
#include "battle/heroes/hero_mode.h"
#include "battle/windows/boss_rank_strip.h"
#include "battle/windows/gold_panel.h"
#include "battle/windows/hud_menu.h"
#include "battle/windows/loading_overlay.h"
#include "battle/windows/multiple_selector.h"
#include "battle/windows/side_widgets.h"
#include "battle/windows/skills_bar.h"
#include "battle/windows/world_boss_panel.h"
#include "proto/game/activities.h"
#include "proto/game/player.h"
#include "proto/game/rooms.h"
#include "proto/game/welfare.h"
#include "ui/screens/navigation.h"
#include "ui/services/flying_component.h"
#include "ui/widgets/marquee.h"

namespace ZoHotfix {
namespace {

using enum WinEnum;

constexpr double kSecondsPerAnnouncement = 7;
constexpr float kDesignAspect = 1334.0f / 750;

// What hangs from the top of the screen, and how high on a screen of the design's shape.
struct TopPiece {
  std::string_view path;
  Vec2 position;
};
constexpr TopPiece kTopPieces[] = {
    {"Boss", {0, 1265}}, {"NewUserActivity", {-170, 1250}}, {"UpLeft", {0, 1092}}};

constexpr WinEnum kClosedWithBattle[] = {Win_Treasure,   Win_JuBaoPen, Win_YaoQianShu,
                                         Win_SpecialGet, Win_PlaneIn,  Win_PaoBeiLevelUp};

}  // namespace

void Window_Game::Init() {
  FitToScreen();
  gold = AddPanel<GoldPanel>("");
  // The inner AddPanel makes the unlock drawer first, since the selector is given it as an
  // argument.
  multiples = AddPanel<MultipleSelector>("", AddPanel<UnlockPanel>("MidRight/UnLockBtn"));
  skills = AddPanel<SkillsBar>("");
  worldBoss = AddPanel<WorldBossPanel>("");
  AddPanel<BossRankStrip>("MidLeft/RankInfo");
  AddPanel<Companions>("MidLeft");
  newPlayer = AddPanel<NewPlayerStrip>("NewUserActivity");
  shotProgress = AddPanel<ShotProgress>("MidLeft/RedPocketProgressBar");
  menu = AddPanel<HudMenu>("", Own(&Window_Game::StartLeaving));
  marquee = AddPanel<Marquee>("UpLeft/MenuBtn/GlobalMessage", kSecondsPerAnnouncement);
  loading = AddPanel<LoadingOverlay>("Loading");
  Listen(&Window_Game::OnGlobalMessage);
  Listen(Msg::AutoRefreshMonster, &Window_Game::MakeRoomForHeroes);
}

// Their window has its own items and menu along the sides.
void Window_Game::MakeRoomForHeroes() {
  for (const std::string_view path : {"MidLeft", "MidRight", "GameInfo"}) {
    Find(path).SetActive(!HeroMode::IsOn());
  }
}

void Window_Game::FitToScreen() {
  const Vec2 screen = Transform().Size();
  // The pivot is at the bottom, so heights grow with the screen while x stays put. On a 750 by
  // 1500 screen the stretch is 2 / 1.779, about 1.124, which lifts the boss bar from 1265 to about
  // 1422.
  const float stretch = screen.y / screen.x / kDesignAspect;
  for (const auto& [path, position] : kTopPieces) {
    Find(path).SetLocalPosition({position.x, position.y * stretch});
  }
}

void Window_Game::Open() {
  AWindow::Open();
  MakeRoomForHeroes();
  ForgetEarlierPlayer();
  gold->Reset();
  multiples->Reset();
  // Comes before the overlay gets StartEnter, so the old planes and bullets are cleared ahead of
  // the entry and not after it.
  ResetField();
  loading->ShowLoading({PlayerComponent::Instance().Get(), &PlayerComponent::StartEnter});
  shotProgress->Reset();
  skills->Reset();
  menu->Reset();
  // All that a plane drops is a character for the holiday's exchange.
  FlyingComponent::Instance()->BagTrans = Find("MidRight/NationalDayActivity");
  // The listeners for these answers were set up in Init, so nothing has to wait for them here.
  Send(Actor_GetRedPocketProgressEx{});
  Send(Actor_GetNewUserActivity{});
}

// The log and the mark last from battle to battle, but not into another account's.
void Window_Game::ForgetEarlierPlayer() {
  const Optional<User>& user = UserComponent::Instance()->User;
  // Compares and stores the id in one step. Going from 0 to 42 clears, 42 again does nothing, and
  // 43 clears once more. With no user the stored id stays as it is.
  if (user && std::exchange(lastUserId, user->UserId) != user->UserId) {
    gold->ClearLog();
    newPlayer->HideClaimMark();
  }
}

void Window_Game::ResetField() {
  // The boss panel answers this by stopping its clocks and roars, taking away leftover boxes and
  // going back to the ordinary music.
  Publish(Msg::ChangeBossRound, false);
  Publish(Msg::AutoAttackChange, false);
  GameBackgroundComponent::Instance()->ChangeBg(false);
  PlaneComponent::Instance()->ClearAllPlane(PlaneComponent::kEveryLevel);
  FireComponent::Instance()->ClearAllBullet();
}

// Every way out of the map comes through here, and the field clears itself (battle_span.h).
void Window_Game::Close() {
  AWindow::Close();
  for (const WinEnum window : kClosedWithBattle) {
    CloseWindow(window);
  }
  // Stops whichever track the boss panel started last, be it the boss's or the ordinary one.
  worldBoss->StopMusic();
}

void Window_Game::OnGlobalMessage(const Actor_GlobalMessage& push) {
  if (IsInBattle() && !Marquee::IsAboutCardGame(push.Info)) {
    marquee->ShowGlobalMessage(push.Info);
  }
}

void Window_Game::StartLeaving() {
  Send(Actor_ExitMapRefresh{});
  // Fire stops at once, without waiting for the overlay to reach Leave.
  Publish(Msg::AutoAttackChange, false);
  loading->ShowLoading(Own(&Window_Game::Leave));
}

void Window_Game::Leave() {
  menu->Reset();
  // Ends the round before the screen changes. It starts the ordinary music again, which Close then
  // stops.
  Publish(Msg::ChangeBossRound, false);
  NavigateTo(ScreenViewEnum::Lobby);
  LoginHelper::CallJavaFunc("onExitGame");
}

}  // namespace ZoHotfix

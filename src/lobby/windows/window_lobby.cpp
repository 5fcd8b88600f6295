/*
 * Builds the lobby out of panels and feeds them the user record. Opening shows the hall at once;
 * WelcomePlayer then waits for the record, fills in what depends on it and publishes the hall view
 * as its last step. RefreshUser does the smaller round for later changes of balance. The remaining
 * handlers pass global messages to the marquee and start the match when the lobby maps arrive.
 */
#include "lobby/windows/window_lobby.h"

#include "account/model/boss_preference.h"
#include "account/model/login_helper.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "core/text/date_time.h"
#include "engine/motion/tween.h"
#include "engine/storage/preferences.h"
#include "lobby/model/lobby_view.h"
#include "lobby/windows/activity_buttons.h"
#include "lobby/windows/stage_select.h"
#include "proto/game/activities.h"
#include "proto/game/player.h"
#include "ui/widgets/red_dots.h"

namespace ZoHotfix {
namespace {

constexpr int kGuideStepOfCave = 3;
constexpr double kSecondsPerMarqueeLine = 10;
constexpr double kSecondsPerBackgroundTurn = 120;
constexpr int64_t kDiamondsForGold = 2'500;
constexpr int64_t kDiamondsForRedPacket = 20'000;

// Tells the host's analytics when the player is back on the day after their first.
void ReportNextDay(const User& user) {
  // The key holds the user's id, so accounts that share a device each have their own first day.
  // The first visit only stores the time and reports nothing.
  const std::string key = Format("{0}_CreateTime", user.UserId);
  if (!Preferences::Has(key)) {
    Preferences::SetText(key, user.ServerTime);
    return;
  }
  const std::optional<DateTime> first = DateTime::Parse(Preferences::GetText(key));
  const std::optional<DateTime> now = DateTime::Parse(user.ServerTime);
  // Counts from midnight of the first day, not from the hour of the visit. First seen on the 1st
  // at 23:00 and back on the 2nd at 01:00 makes 25 hours, which is one day; a return on the 3rd
  // makes two and is not reported.
  if (first && now && (*now - first->Date()).Days() == 1) {
    LoginHelper::CallJavaFunc("onNextDays");
  }
}

// With 5,000 red diamonds the gold dot and the overall dot are lit and the red-packet dot is not.
// The overall dot needs only the lower threshold, since whoever reaches the higher one has passed
// it.
void ShowExchangeDots(const User& user) {
  SetRedDot("exchangegold", user.RedDiamond >= kDiamondsForGold);
  SetRedDot("exchangehb", user.RedDiamond >= kDiamondsForRedPacket);
  SetRedDot("exchange", user.RedDiamond >= kDiamondsForGold);
}

}  // namespace

void Window_Lobby::Init() {
  playerStrip = AddPanel<PlayerStrip>("");
  AddPanel<ActivityButtons>("Activity");
  views = AddPanel<LobbyViews>("");
  board = AddPanel<MiningBoard>("GamePanel");
  // Needs no member, as the tap handler below captures its own reference.
  const Ref<StageSelect> stages = AddPanel<StageSelect>("StagePanel");
  marquee = AddPanel<Marquee>("GlobalMessage", kSecondsPerMarqueeLine);

  Listen(&Window_Lobby::OnGlobalMessage);
  Listen(Msg::LobbyMaps, &Window_Lobby::OnLobbyMaps);
  Listen(Msg::ReGetUserInfo, &Window_Lobby::RefreshUser);

  NoviceComponent::Instance()->SetStepTargetAndAction(kGuideStepOfCave, Find("NoviceGo"));
  OnTap(Find<Button>("GameMenu/BtnLiLian"), [stages] { stages->Enter(); });
  OpensOnTap(Find<Button>("GameMenu/BtnRenWu"), WinEnum::Win_Task);
  OpensOnTap(Find<Button>("GameMenu/BtnJianDingSuo"), WinEnum::Win_JianDing);
  OpensOnTap(Find<Button>("GameMenu/BtnDuiHuan"), WinEnum::Win_Exchange);
  OpensOnTap(Find<Button>("GameMenu/BtnShangCheng"), WinEnum::Win_Shop);

  // A full turn in 120 seconds is 3 degrees a second. Linear easing lets one turn run into the
  // next, where a curve would slow down at each join.
  Tween::RotateBy(HeiDongTrans, -360, kSecondsPerBackgroundTurn)
      .Eased(Ease::Linear)
      .Loops(kForever);
}

void Window_Lobby::Open() {
  AWindow::Open();
  // A direct call rather than the message, which WelcomePlayer publishes only once there is a user
  // record.
  views->OnMiningGameStateChange(std::string(LobbyView::Hall));
  board->OnLobbyOpened();
  // The window may open many times in one login, but the maps are asked for once, as their arrival
  // in OnLobbyMaps starts the match.
  if (joiningLobbyRoom.Claim()) {
    MapHelper::GetLobbyMapInfo();
  }
  WelcomePlayer();
}

ZoVoid Window_Lobby::WelcomePlayer() {
  const Ref<UserComponent> player = UserComponent::Instance();
  co_await player->Refresh();
  // Both can change during the wait: the window may have been closed, and the record may be absent
  // or belong to another login. Nothing of the welcome is done then, and IsGameStart is not set
  // here.
  if (!IsOpen() || !player->HasUserOfThisLogin()) {
    co_return;
  }
  const User user = *player->User;
  ReportNextDay(user);
  ShowExchangeDots(user);
  playerStrip->ShowUser(user);
  PlayMusic("lobbybgm");

  // The flags come before the message, because Window_LobbyMenu answers it by running the start-up
  // gate, which turns back while IsGameStart is false. IsForceRealName must be cleared before that
  // too, as the gate may set it again.
  player->IsShowBoss = WantsVipBosses(user.UserId);
  player->IsForceRealName = false;
  player->IsDropOnline = false;
  player->IsGameStart = true;
  Send(Actor_GetNewUserActivity{});
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::Hall);
}

// After a purchase or a payout. Publishing the totals brings every counter up to date.
ZoVoid Window_Lobby::RefreshUser() {
  const Ref<UserComponent> player = UserComponent::Instance();
  // After a failed refresh nothing is published, and the counters keep what they showed.
  if (co_await player->Refresh()) {
    const User user = *player->User;
    playerStrip->ShowUser(user);
    Publish(Msg::UpdateGold, Actor_UpdateUserGold{.AllGold = user.Gold});
    Publish(Msg::UpdateRedDiamond, Actor_UpdateUserRedDiamond{.AllRedDiamond = user.RedDiamond});
  }
}

void Window_Lobby::OnLobbyMaps(const std::vector<LobbyMapInfo>& maps) {
  // The list is only logged. The current map becomes the fixed lobby id whatever the list holds,
  // even when it is empty.
  for (const LobbyMapInfo& map : maps) {
    Log::Debug("{0}name:{1}", map.Id, map.MapName);
  }
  MapHelper::StartMatch();
  MapHelper::CurrentMapId() = MapHelper::kLobbyMapId;
}

void Window_Lobby::OnGlobalMessage(const Actor_GlobalMessage& message) {
  if (!Marquee::IsAboutCardGame(message.Info)) {
    marquee->ShowGlobalMessage(message.Info);
  }
}

}  // namespace ZoHotfix

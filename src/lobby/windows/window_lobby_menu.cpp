/*
 * Wires the dock and switches between the parts of the hall and the mining menu. View messages go
 * to ShowView, which also lets the start-up gate try to run; preload progress goes to
 * OnLoadProgress, which tells the gate when the windows are there. The two room buttons do nothing
 * until the lobby window has set IsGameStart.
 */
#include "lobby/windows/window_lobby_menu.h"

#include "account/model/login_helper.h"
#include "battle/model/map_helper.h"
#include "lobby/model/lobby_view.h"
#include "lobby/windows/mining_menu.h"
#include "ui/dialogs/confirmations.h"
#include "ui/widgets/red_dots.h"

namespace ZoHotfix {
namespace {

constexpr int kLeastVipOfVipRoom = 3;

}  // namespace

void Window_LobbyMenu::Init() {
  OpensOnTap(btnTask, WinEnum::Win_Task);
  OpensOnTap(btnActivity, WinEnum::Win_Notice);
  OpensOnTap(btnShop, WinEnum::Win_Shop);
  OpensOnTap(btnMail, WinEnum::Win_Email);
  OpensOnTap(BagButton, WinEnum::Win_Bag);
  OpensOnTap(MailButton, WinEnum::Win_Email);
  OpensOnTap(HuoDongButton, WinEnum::Win_ActivityCard);
  OnTap(btnExchange, &Window_LobbyMenu::OpenExchange);
  OnSilentTap(btnJinBi, &Window_LobbyMenu::EnterVipRoom);
  OnSilentTap(btnHongBao, &Window_LobbyMenu::EnterSharedRoom);
  OnSilentTap(btnChuangGuan, &ShowTips, "敬请期待");
  OnSilentTap(KeFuBtn, &ShowServiceContacts);

  FollowRedDot("exchange", btnExchange->GetNode());
  FollowRedDot("mail", btnMail->GetNode());
  FollowRedDot("task", btnTask->GetNode());

  AddPanel<MiningMenu>("Game");
  // Must be set before ShowView runs, which reads it for each child.
  loading = AddPanel<LoadingPanel>("Loading");
  Listen(Msg::C2C_MiningGameStateChange, &Window_LobbyMenu::ShowView);
  Listen(Msg::WinLoadPercent, &Window_LobbyMenu::OnLoadProgress);
}

void Window_LobbyMenu::Open() {
  AWindow::Open();
  ShowView(std::string(LobbyView::Hall));
}

void Window_LobbyMenu::ShowView(const std::string& view) {
  for (const Node part : Transform().Children()) {
    // The loading panel follows the preload progress, not the view, and is skipped. Of the others,
    // the board view shows only "Game", the hall view shows all but "Game", and the stage
    // selection shows none.
    if (part != loading->Transform()) {
      part.SetActive(view == (part.Name() == "Game" ? LobbyView::Board : LobbyView::Hall));
    }
  }
  // The lobby window announces the hall once it has the user record.
  gate.RunWhenReady();
}

void Window_LobbyMenu::OnLoadProgress(float fraction) {
  Log::Error(ToText(fraction));
  loading->ShowPreload(fraction);
  // A repeated report of 1 starts nothing twice, as the gate claims its run once per login.
  if (fraction >= 1) {
    gate.OnPreloaded();
  }
}

void Window_LobbyMenu::OpenExchange() {
  OpenWindow(WinEnum::Win_Exchange);
  btnExchange->GetNode().Find("TipsNotice").Hide();
}

void Window_LobbyMenu::EnterVipRoom() {
  const Ref<UserComponent> player = UserComponent::Instance();
  // The lobby window sets this flag when it has the user record, which the VIP test below reads.
  // VIP 2 then gets the tip, and VIP 3 enters.
  if (!player->IsGameStart) {
    return;
  }
  if (player->User->VIP < kLeastVipOfVipRoom) {
    ShowTips("VIP3才可以进入贵宾场哦~");
  } else {
    MapHelper::EnterBattle(1);
  }
}

void Window_LobbyMenu::EnterSharedRoom() {
  if (UserComponent::Instance()->IsGameStart) {
    MapHelper::EnterBattle(2);
    LoginHelper::CallJavaFunc("onStarGame");
  }
}

}  // namespace ZoHotfix

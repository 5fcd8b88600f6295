/*
 * Shows the card of a game to players of VIP level 3 or more and closes again for others.
 */
#include "account/windows/window_more_game.h"

#include "account/model/user_component.h"

namespace ZoHotfix {
namespace {

constexpr int kLeastVip = 3;

bool MayPlay() {
  return UserComponent::Instance()->User->VIP >= kLeastVip;
}

}  // namespace

void Window_MoreGame::Init() {
  OnSilentTap(BtnClose, &Window_MoreGame::Close);
  OnSilentTap(Game1Trans.Find<Button>("BtnGameStart"), &Window_MoreGame::StartCardGame);
}

void Window_MoreGame::Open() {
  AWindow::Open();
  Game1Trans.SetActive(MayPlay());
  Game2Trans.Hide();
  if (!MayPlay()) {
    Close();
  }
}

void Window_MoreGame::StartCardGame() {
  // Asked again at the tap, because the level is read afresh from the user component each time.
  if (MayPlay()) {
    OpenWindow(WinEnum::Win_RichGame);
    Close();
  }
}

}  // namespace ZoHotfix

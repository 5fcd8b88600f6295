/*
 * Wires the HUD's buttons to the windows they open. Init connects everything once, and Reset folds
 * the menu and the exit panel and decides whether the button for more games is visible. The menu's
 * exit entry does not leave the battle: it shows the exit panel, whose own button runs onExit.
 */
#include "battle/windows/hud_menu.h"

#include "account/model/user_component.h"
#include "ui/dialogs/purchases.h"

namespace ZoHotfix {
namespace {

using enum WinEnum;

constexpr int kLeastVipForMoreGames = 3;

// In the order of the welfare window's pages, from 1.
constexpr std::string_view kWelfareButtons[] = {
    "FuLi/FuLiBtn", "ZaiXian/ZaiXianBtn", "ZhaoCaiMao/ZhaoCaiBtn", "CunQianGuan/CunQianGuanBtn",
    "YueZhouKa/YueZhouKaBtn"};

// Without a user the answer is no, the same as for a VIP level below 3.
bool HasMoreGames() {
  const Optional<User>& user = UserComponent::Instance()->User;
  return user && user->VIP >= kLeastVipForMoreGames;
}

void OpenMoreGames() {
  // Checked again at the tap, because the button's visibility dates from the last Reset and the
  // user may have changed since.
  if (HasMoreGames()) {
    OpenWindow(Win_MoreGame);
  } else {
    ShowTips("暂未开放");
  }
}

void OpenDiscountStore() {
  if (!HasCatalogueOrTip()) {
    return;
  }
  // The buttons that lead here are wired as silent, so the click is played by hand, and just when
  // the store really opens.
  PlayClick();
  OpenWindow(Win_DiscountStore);
}

}  // namespace

void HudMenu::Init() {
  InitMenu();
  InitShortcuts();
  ExitInfoInit();
}

void HudMenu::Reset() {
  entries.Hide();
  ExitTrans.Hide();
  MoreMiniGameBtn->GetNode().SetActive(HasMoreGames());
}

void HudMenu::InitMenu() {
  OnSilentTap(btnMenu, [this] { entries.SetActive(!entries.IsActiveSelf()); });
  OnSilentTap(entries.Find<Button>("Setting"), &HudMenu::Choose, Win_Setting);
  OnSilentTap(entries.Find<Button>("Skin"), &HudMenu::Choose, Win_Skin);
  OnSilentTap(entries.Find<Button>("Help"), &HudMenu::Choose, Win_Help);
  OnSilentTap(entries.Find<Button>("Exit"), [this] {
    ExitTrans.Show();
    entries.Hide();
  });
}

void HudMenu::Choose(WinEnum window) {
  OpenWindow(window);
  entries.Hide();
}

void HudMenu::InitShortcuts() {
  OnSilentTap(ChargeBtn, [] { OpenWindow(Win_Shop); });
  OnSilentTap(ExchangeBtn, [] { OpenWindow(Win_Exchange); });
  OnSilentTap(ZheKouLiBaoBtn, &OpenDiscountStore);
  OnSilentTap(MoreMiniGameBtn, &OpenMoreGames);
  OpensOnTap(HuanLeDuoBaoBtn, Win_BlindBox);
  OpensOnTap(NationalDayActivityBtn, Win_NationalDay);
}

void HudMenu::ExitInfoInit() {
  OnSilentTap(ExitTrans.Find<Button>("ExitBtn"), [this] { onExit(); });
  OnSilentTap(ExitTrans.Find<Button>("ContinueBtn"), [this] { ExitTrans.Hide(); });
  OpensOnTap(ExitTrans.Find<Button>("ChaoZhiShouChong/ChaoZhiShouChongBtn"), Win_FirstCharge);
  OnSilentTap(ExitTrans.Find<Button>("ZheKouLiBao/ZheKouLiBaoBtn"), &OpenDiscountStore);
  int page = 0;
  for (const std::string_view path : kWelfareButtons) {
    // The number is raised and copied while the handler is being made, so the first button keeps 1
    // and the fifth keeps 5. Reordering kWelfareButtons would therefore open the wrong pages.
    OnTap(ExitTrans.Find<Button>(path),
          [shown = ++page] { OpenWindow(Win_FuLi, WinMsg::ShowFuLi, ToText(shown)); });
  }
}

}  // namespace ZoHotfix

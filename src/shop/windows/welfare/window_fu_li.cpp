/*
 * Ties five toggles to five panels by a shared name and shows the panel whose toggle is on.
 * Choosing a tab also sends that panel's request, and the panel draws itself when the answer
 * comes. The window announces the welfare view to the lobby on opening and, on leaving, the view
 * that was there before.
 */
#include "shop/windows/welfare/window_fu_li.h"

#include "proto/game/welfare.h"
#include "shop/windows/welfare/cards_panel.h"
#include "shop/windows/welfare/fortune_cat_panel.h"
#include "shop/windows/welfare/online_panel.h"
#include "shop/windows/welfare/piggy_bank_panel.h"
#include "shop/windows/welfare/sign_in_panel.h"

namespace ZoHotfix {
namespace {

struct Tab {
  // Of its toggle and of its panel.
  std::string_view name;
  void (*askForData)();
};

template <class Request>
void Ask() {
  Send(Request{});
}

// The order counts: ShowFuLiMessage takes page numbers from 1, so "3" opens "Cat", and Leave
// returns to the first entry. Each name must match a toggle and a child of "Infos".
constexpr std::array<Tab, 5> kTabs{{
    {"Daily", &Ask<Actor_GetSign>},
    {"Online", &Ask<Actor_OnlineRewardData>},
    {"Cat", &Ask<Actor_GetUserZhaoCaiInfo>},
    {"Pig", &Ask<Actor_GetUserCunQianBoxInfo>},
    {"Card", &Ask<Actor_GetUserCardInfo>},
}};

}  // namespace

void Window_FuLi::RegisterActions() {
  Handle(WinMsg::ShowFuLi, &Window_FuLi::ShowFuLiMessage);
}

void Window_FuLi::Init() {
  OnTap(BtnClose, &Window_FuLi::Leave);
  signIn = AddPanel<SignInPanel>("Infos/Daily");
  AddPanel<OnlinePanel>("Infos/Online");
  AddPanel<FortuneCatPanel>("Infos/Cat");
  AddPanel<PiggyBankPanel>("Infos/Pig");
  AddPanel<CardsPanel>("Infos/Card");
  for (const Tab& tab : kTabs) {
    OnChosen(TabToggle(tab.name), &Window_FuLi::OnMenuChange);
  }
  Listen(Msg::C2C_MiningGameStateChange, &Window_FuLi::OnLobbyView);
}

void Window_FuLi::Open() {
  AWindow::Open();
  // Asks for the sign-in data directly, as Leave has already put the first tab on and no change of
  // tab need follow.
  Send(Actor_GetSign{});
  Publish(Msg::C2C_MiningGameStateChange, LobbyView::Welfare);
}

void Window_FuLi::ShowFuLiMessage(const std::string& page) {
  const int number = ParseInt(page).value_or(0);
  if (number >= 1 && number <= std::ssize(kTabs)) {
    TabToggle(kTabs[number - 1].name)->SetOn(true);
  }
}

void Window_FuLi::OnMenuChange() {
  for (const Tab& tab : kTabs) {
    const bool isOn = TabToggle(tab.name)->IsOn();
    Find("Infos").Find(tab.name).SetActive(isOn);
    if (isOn) {
      tab.askForData();
    }
  }
}

void Window_FuLi::OnLobbyView(const std::string& view) {
  // Open publishes the welfare view itself. Were that one stored, Leave would send the lobby back
  // to the hub and not to the view behind it.
  if (view != LobbyView::Welfare) {
    viewBehind = view;
  }
}

void Window_FuLi::Leave() {
  TabToggle(kTabs.front().name)->SetOn(true);
  signIn->HideMarks();
  Close();
  Publish(Msg::C2C_MiningGameStateChange, viewBehind);
}

Ref<Toggle> Window_FuLi::TabToggle(std::string_view name) const {
  return Find("Btn/Viewport/Content").Find<Toggle>(name);
}

}  // namespace ZoHotfix

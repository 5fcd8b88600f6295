// The welfare hub: five tabs of daily benefits, each a panel of its own.
#pragma once

#include "lobby/model/lobby_view.h"
#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class SignInPanel;

class Window_FuLi : public Promotion {
 public:
  void RegisterActions() override;
  void Open() override;

 private:
  void Init() override;
  void ShowFuLiMessage(const std::string& page);
  void OnMenuChange();
  void OnLobbyView(const std::string& view);
  void Leave();
  Ref<Toggle> TabToggle(std::string_view name) const;

  Bound<Button> BtnClose{this, "BtnClose"};

  Ref<SignInPanel> signIn;
  // The lobby's view that the hub covers.
  std::string viewBehind{LobbyView::Hall};
};

}  // namespace ZoHotfix

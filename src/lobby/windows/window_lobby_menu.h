// What lies over the lobby: the dock, the battle rooms, the mining menu and the loading panel.
#pragma once

#include "lobby/windows/loading_panel.h"
#include "lobby/windows/start_up_gate.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

// Holds the dock's buttons, the loading panel and the start-up gate. Init creates the loading
// panel that ShowView reads, so it has to come before Open and before a view message.
class Window_LobbyMenu : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void ShowView(const std::string& view);
  void OnLoadProgress(float fraction);
  void OpenExchange();
  void EnterVipRoom();
  void EnterSharedRoom();

  Bound<Button> btnTask{this, "TaskButton"};
  Bound<Button> btnActivity{this, "ActivityButton"};
  Bound<Button> btnShop{this, "ShopButton"};
  Bound<Button> btnMail{this, "MailButton"};
  Bound<Button> btnExchange{this, "ExchangeButton"};
  Bound<Button> btnJinBi{this, "JinBiButton"};
  Bound<Button> btnHongBao{this, "HongBaoButton"};
  Bound<Button> btnChuangGuan{this, "ChuangGuanButton"};
  Bound<Button> KeFuBtn{this, "KeFuBtn"};
  Bound<Button> BagButton{this, "Layout/BagButton"};
  // A second way to the mail window; the red dot is attached to btnMail alone.
  Bound<Button> MailButton{this, "Layout/MailButton"};
  Bound<Button> HuoDongButton{this, "Layout/HuoDongButton"};

  Ref<LoadingPanel> loading;
  // Held by value, so its preload flag lives and dies with this window: a newly built one has to
  // see the progress reach 1 again.
  StartUpGate gate;
};

}  // namespace ZoHotfix

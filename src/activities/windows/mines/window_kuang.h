// The mines: the player buys mines one at a time, waits for the payout time and sells them all at
// once. Each held mine shows a serial number of its own, kept on the device until the sale.
#pragma once

#include "engine/widgets/list_view.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_Kuang : public AWindow {
 public:
  void Open() override;
  void Close() override;

 private:
  void Init() override;
  void HidePanels();

  void OnKuangData(const Actor_ShowKuangData& data);
  void OnBuyKuang(const Actor_BuyKuang& reply);
  void OnSellKuang(const Actor_SellKuang& reply);
  void StartCountdown(int64_t seconds);
  void ShowTimeLeft(int64_t seconds);
  void ShowMines(const std::vector<int32_t>& mines);
  void FillRow(Node row, int index);

  Bound<Button> btnClose{this, "BtnClose"};
  Bound<Node> PromptPlane{this, "PromptPlane"};
  Bound<Button> BtnPrompt{this, "BtnPrompt"};
  Bound<Button> BtnGet{this, "BtnGet"};
  Bound<Button> BtnSell{this, "BtnSell"};
  Bound<Node> SellPlane{this, "SellPlane"};
  Bound<Text> RedReward{this, "MenuKuang/RedKuang/Gold"};
  Bound<Text> RedSum{this, "MenuKuang/RedKuang/Count"};
  Bound<Text> YellowReward{this, "MenuKuang/YellowKuang/Gold"};
  Bound<Text> YellowSum{this, "MenuKuang/YellowKuang/Count"};
  Bound<Text> BlueReward{this, "MenuKuang/BlueKuang/Gold"};
  Bound<Text> BlueSum{this, "MenuKuang/BlueKuang/Count"};
  Bound<Text> GreenReward{this, "MenuKuang/GreenKuang/Gold"};
  Bound<Text> GreenSum{this, "MenuKuang/GreenKuang/Count"};
  Bound<Text> AllGoldPool{this, "AllGoldPool"};
  Bound<Text> CountDown{this, "CountDown"};
  Bound<Text> SellRed{this, "SellPlane/red/Text"};
  Bound<Text> SellYellow{this, "SellPlane/yellow/Text"};
  Bound<Text> SellBlue{this, "SellPlane/blue/Text"};
  Bound<Text> SellGreen{this, "SellPlane/green/Text"};
  Bound<Text> SellStone{this, "SellPlane/stone/Text"};
  Bound<Text> SellAll{this, "SellPlane/All"};
  Bound<ListView> ScrollView_Item{this, "ScrollView_Item"};
  Bound<Node> noMines{this, "NoMines"};

  // The player's mines as the server last listed them, and the serial number of each.
  std::vector<int32_t> kuangItemInfos;
  std::vector<int32_t> KuangId;
  // Runs on while the window is hidden; a new payout time starts it again.
  Countdown countdown;
};

}  // namespace Tavrel::UI

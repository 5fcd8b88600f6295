// The treasure lottery: numbered periods that the server draws. The player joins a period for a
// number, and looks up their own numbers, the rules and the past draws.
#pragma once

#include "engine/widgets/list_view.h"
#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_TreasureLoot : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;

  void SetData(const Actor_TreasureLootData& data);
  void OnJoinTreasureLoot(const Actor_JoinTreasureLoot& answer);
  void SetHistoryData(const Actor_TreasureLootHistoryData& data);

  void FillPeriodRow(Node row, const TreasureLootData& period);
  void FillHistoryRow(Node row, const TreasureLootHistoryData& draw);
  void ShowLootInfo(const TreasureLootData& period);

  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Button> CloseBtn{this, "CloseBtn"};
  Bound<Button> RuleButton{this, "RuleButton"};
  Bound<Button> HistoryButton{this, "HistoryButton"};
  Bound<Button> MailButton{this, "MailButton"};
  Bound<Node> LootInfoPanel{this, "LootInfoPanel"};
  Bound<Node> RulePanel{this, "RulePanel"};
  Bound<Node> HistoryPanel{this, "HistoryPanel"};
  Bound<ListView> historyList{this, "HistoryPanel/ScrollView"};

  // Copies: the next push reuses the decoder's.
  std::vector<TreasureLootData> treasureLootData;
  std::vector<TreasureLootHistoryData> treasureLootHistoryData;
};

}  // namespace Tavrel::UI

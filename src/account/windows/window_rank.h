// The leaderboards by gold and by red diamonds, with the player's own place.
#pragma once

#include "account/windows/boss_rank_panel.h"
#include "proto/game/player.h"

namespace ZoHotfix {

// Keeps the last ranks received and draws either of their two lists, or the boss panel in their
// place. The tabs choose what to draw, while Open sends the request.
class Window_Rank : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnRanks(const Actor_GetRank& ranks);
  void OnTab(bool isGoldTab, bool isOn);
  void ShowBosses();
  void ShowRankUI();
  void FillRow(Node row, const RankData& entry);

  Bound<ListView> RankList{this, "ScrollView"};
  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Toggle> BtnGold{this, "BtnOnKeyGet/GoldRank"};
  Bound<Toggle> BtnRedDiamond{this, "BtnOnKeyGet/RedDiamondRank"};
  Bound<Node> SelfData{this, "Currenty"};
  Bound<Button> BtnWorldBoss{this, "BtnOnKeyGet/WorldBossBtn"};
  Bound<Node> bossTabLight{this, "BtnOnKeyGet/WorldBossBtn/On"};

  Ref<BossRankPanel> bossPanel;
  // Empty until the first answer; a later one replaces it whole.
  Proto::Optional<Actor_GetRank> rankData;
  bool isGold = true;
};

}  // namespace ZoHotfix

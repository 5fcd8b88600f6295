// The ranks window's page on the world bosses: one boss's state, and who has hurt it most.
#pragma once

#include "engine/widgets/list_view.h"
#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class BossRankPanel : public AWindow {
 public:
  // On the first boss.
  void Show();
  void Hide();

 private:
  static constexpr int32_t kFirstBoss = 1000;
  static constexpr int32_t kLastBoss = 1002;

  void Init() override;
  void OnRanks(const Actor_GetRank& ranks);
  void Page(int step);
  void SetBossRankData();
  void ShowBoss(const BossData& boss);
  void FillRow(Node row, const RankData& entry);
  Routine OnTimeCoolDown();
  Node Entry(int32_t bossId) const { return Find(Format("List/{0}", bossId)); }

  Bound<ListView> BossList{this, "ScrollView"};
  Bound<Button> previous{this, "List/Pre"};
  Bound<Button> next{this, "List/Next"};

  std::vector<RankData> BossRankDatas;
  std::vector<BossData> bosses;
  int32_t CurrentSelectBossId = kFirstBoss;
  // Seconds until the selected boss runs away.
  int64_t RefreshTime = 0;
  // The template's sentence, whose "{0}" takes the hours between two appearances.
  std::string descriptionPattern;
  RoutineHandle countdown;
};

}  // namespace ZoHotfix

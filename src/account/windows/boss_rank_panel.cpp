#include "account/windows/boss_rank_panel.h"

#include "account/model/lookup.h"
#include "account/windows/rank_entry.h"
#include "core/text/date_time.h"
#include "engine/widgets/slider.h"
#include "proto/game/player.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr int kSecondsBetweenRequests = 10;

std::string TimeLeft(int64_t seconds) {
  return "刷新倒计时：" + DurationInWords(seconds);
}

void ShowWinner(Node card, const Optional<RankData>& winner) {
  RankData shown = winner ? *winner : RankData();
  if (shown.UserName.empty()) {
    shown.UserName = "暂无数据";
  }
  ShowRanked(card, shown, kWan);
}

}  // namespace

void BossRankPanel::Init() {
  descriptionPattern = Entry(kFirstBoss).Find<Text>("Description")->GetText();
  OnSilentTap(previous, &BossRankPanel::Page, -1);
  OnSilentTap(next, &BossRankPanel::Page, 1);
  Listen(&BossRankPanel::OnRanks);
  Hide();
}

void BossRankPanel::Show() {
  Transform().Show();
  CurrentSelectBossId = kFirstBoss;
  SetBossRankData();
  if (!countdown.IsRunning()) {
    countdown = WhileOpen(OnTimeCoolDown());
  }
}

void BossRankPanel::Hide() {
  Transform().Hide();
  countdown.Stop();
}

void BossRankPanel::OnRanks(const Actor_GetRank& ranks) {
  BossRankDatas = ranks.Boss;
  std::ranges::stable_sort(BossRankDatas, std::greater(), &RankData::Damage);
  bosses = ranks.BossDataList;
  if (countdown.IsRunning()) {
    SetBossRankData();
  }
}

void BossRankPanel::Page(int step) {
  CurrentSelectBossId = std::clamp(CurrentSelectBossId + step, kFirstBoss, kLastBoss);
  SetBossRankData();
}

void BossRankPanel::SetBossRankData() {
  std::vector<RankData> rows = BossRankDatas;
  std::erase_if(rows,
                [this](const RankData& row) { return row.CurrencyType != CurrentSelectBossId; });
  ShowList(BossList, std::move(rows), this, &BossRankPanel::FillRow);

  const Optional<BossData> boss = FindFirst(bosses, &BossData::BossId, CurrentSelectBossId);
  for (int32_t id = kFirstBoss; id <= kLastBoss; ++id) {
    Entry(id).SetActive(boss && id == CurrentSelectBossId);
  }
  ShowBoss(boss ? *boss : BossData());
  previous->GetNode().SetActive(CurrentSelectBossId > kFirstBoss);
  next->GetNode().SetActive(CurrentSelectBossId < kLastBoss);
}

void BossRankPanel::ShowBoss(const BossData& boss) {
  const Node entry = Entry(CurrentSelectBossId);
  const float share = ShareOf(boss.CurrentHp, boss.MaxHp);
  entry.Find<Slider>("Hp/Bar")->SetValue(share);
  entry.Find<Text>("Hp/Value")->SetText(Fixed(share * 100, 2) + "%");

  const DateTime now = DateTime::Now();
  RefreshTime = (DateTime::Parse(boss.RunTime).value_or(now) - now).TotalSeconds();
  const bool hasRun = RefreshTime < 1;
  entry.Find<Text>("Time")->SetText(hasRun ? "该BOSS已经逃跑!" : TimeLeft(RefreshTime));
  entry.Find<Text>("Description")
      ->SetText(Format(descriptionPattern, TimeSpan::FromSeconds(boss.RefreshTime).TotalHours()));
  entry.Find("Live").SetActive(boss.CurrentHp > 0);
  entry.Find("Dead").SetActive(boss.CurrentHp < 1);
  entry.Find("Run").SetActive(hasRun);
  ShowWinner(Find("Kill"), boss.KillerData);
  ShowWinner(Find("Lucky"), boss.LuckyData);
}

void BossRankPanel::FillRow(Node row, const RankData& entry) {
  ShowPlace(row, entry.Index);
  ShowRanked(row, entry, kWan);
  row.Find<Text>("Damage")->SetText("伤害：" + FixedWan(entry.Damage, 2, kWan + 1));
}

// Once the time is up, it asks now and then whether the boss is back.
Routine BossRankPanel::OnTimeCoolDown() {
  for (int sinceRequest = 1;; ++sinceRequest) {
    co_await Seconds(1);
    if (--RefreshTime >= 0) {
      Entry(CurrentSelectBossId).Find<Text>("Time")->SetText(TimeLeft(RefreshTime));
    }
    if (RefreshTime <= 0 && sinceRequest >= kSecondsBetweenRequests) {
      Send(Actor_GetRank{});
      sinceRequest = 0;
    }
  }
}

}  // namespace ZoHotfix

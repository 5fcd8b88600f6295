/*
 * Fills the world boss ranking from the server's rank answer and slides the drawer in and out. One
 * answer carries the rows of several bosses, so RefreshRankData picks out those of the boss being
 * fought, sorts them and draws them, then shows the player's own row. Outside a boss fight the
 * answer is ignored.
 */
#include "battle/windows/boss_rank_strip.h"

#include "battle/field/field_ids.h"
#include "battle/model/world_boss_component.h"
#include "proto/game/player.h"
#include "ui/widgets/head_picture.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr Vec2 kOpenPosition{127, -6};
constexpr Vec2 kClosedPosition{-215, -6};
constexpr IdRange kMedals{1, 3};

void ShowPlayer(Node row, int place, const std::string& name, const std::string& photo,
                std::string_view damage) {
  const bool hasMedal = kMedals.Contains(place);
  ShowPicture(row.Find<Image>("Seat"),
              hasMedal ? PictureOf(Format("Prefabs/Rank/{0}", place)) : nullptr);
  // Places 1 to 3 show a medal and no number, and from 4 on a number and no medal. Place 0, which
  // EntryOf gives for a missing entry, shows neither.
  row.Find<Text>("Seat/Text")->SetText(place > kMedals.last ? ToText(place) : "");
  ShowHead(row.Find<Image>("HeadImage"), photo);
  row.Find<Text>("Name")->SetText(name);
  row.Find<Text>("Text")->SetText(damage);
}

// The own places and damages come as one entry for each world boss.
template <class Number>
Number EntryOf(const std::vector<Number>& entries, int bossId) {
  // The first world boss reads entry 0 and the third entry 2. Only the upper end is checked here;
  // RefreshRankData has already turned away ids outside the range, which could make the index
  // negative.
  const int index = bossId - PlaneIds::kWorldBosses.first;
  return index < std::ssize(entries) ? entries[index] : 0;
}

}  // namespace

void BossRankStrip::Init() {
  Slide(false);
  OnSilentTap(btnRank, [this] { Slide(!rankIsOpen); });
  Listen(&BossRankStrip::RefreshRankData);
}

void BossRankStrip::Slide(bool open) {
  rankIsOpen = open;
  Transform().SetLocalPosition(open ? kOpenPosition : kClosedPosition);
}

void BossRankStrip::RefreshRankData(const Actor_GetRank& ranks) {
  const Ref<WorldBossComponent> boss = WorldBossComponent::Instance();
  const int bossId = boss->BossId;
  if (!boss->IsInBoss || !PlaneIds::kWorldBosses.Contains(bossId) || ranks.SelfBossIndex.empty()) {
    return;
  }
  std::vector<RankData> rows = ranks.Boss;
  std::erase_if(rows, [bossId](const RankData& row) { return row.CurrencyType != bossId; });
  // Greatest damage first; a stable sort leaves equal damages in the order in which they came.
  std::ranges::stable_sort(rows, std::greater(), &RankData::Damage);
  ShowList(rankListView, std::move(rows), this, &BossRankStrip::FillRow);
  ShowPlayer(SelfTrans, EntryOf(ranks.SelfBossIndex, bossId), ranks.SelfName, ranks.SelfPhoto,
             ToText(EntryOf(ranks.SelfBossDamage, bossId)));
  RewardText->SetText(WholeWan(boss->CurrentRedDiamondReward, kAlwaysInWan));
}

void BossRankStrip::FillRow(Node row, const RankData& entry) {
  ShowPlayer(row, entry.Index, entry.UserName, entry.Photo, FixedWan(entry.Damage, 2, kWan + 1));
}

}  // namespace ZoHotfix

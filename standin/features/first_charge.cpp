// The first charge: four tiers, each of which pays on three days. And the reward for logging in.

#include <array>
#include <set>
#include "proto/game/charge.h"
#include "proto/game/welfare.h"
#include "standin/features/charge.h"
#include "standin/features/weapons.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// A tier is its position here plus one, so tier 1 is good 1201 and tier 4 is good 1204. Claims are
// stored by tier, so reordering the goods would attach old claims to other packs.
constexpr std::array kTierGoods{1201, 1202, 1203, 1204};
constexpr int32_t kDays = 3;
constexpr std::time_t kSecondsPerDay = 24L * 3600;
constexpr int32_t kDailyGoldPerYuan = 8'000;

constexpr int32_t kLoginsNeeded = 12;
constexpr int32_t kYuanNeeded = 198;
constexpr int32_t kUnlockedMultiple = 5'000;

struct FirstCharge {
  // Holds the time of the first purchase of each good, from which the three days are counted.
  std::map<int32_t, std::time_t> boughtAtByGood;
  // Tier and day.
  std::set<std::pair<int32_t, int32_t>> claimed;
  int32_t logins = 0;
  bool hasLoginReward = false;
};

// Builds one row of the reward table from the price of the tier's good. The tier must start at 1,
// since at() throws for a position outside the array. A 10 yuan good gives 80,000 gold and between
// 100 and 500 red diamonds a day. The card moves on by one item id each day, so this relies on the
// ids that follow kFrenzyCard, and the tier is the number of cards.
FirstChargeActConfig RowOf(int32_t tier, int32_t day) {
  const Good& good = GoodById(kTierGoods.at(tier - 1));
  const auto yuan = static_cast<int32_t>(good.yuan);
  return {.Index = tier,
          .Price = yuan,
          .Day = day,
          .Gold = yuan * kDailyGoldPerYuan,
          .RedDiamond = {yuan * 10, yuan * 50},
          .Items = Items({{kFrenzyCard + day - 1, tier}}),
          .GoodId = good.id};
}

Actor_GetUserFirstCharge SendTiers(Player& player) {
  const GameServer& server = player.Game();
  const auto& state = player.State<FirstCharge>();
  Actor_GetUserFirstCharge tiers{.UserLoginCount = state.logins,
                                 .UserTotalCharge = player.State<Purchases>().totalYuan,
                                 .UserLoginRewardGetState = state.hasLoginReward};
  for (int32_t tier = 1; tier <= std::ssize(kTierGoods); ++tier) {
    const auto bought = state.boughtAtByGood.find(kTierGoods[tier - 1]);
    // DateText takes an offset from the present, so a purchase an hour ago is passed as -3600. A
    // tier that was not bought gets an empty text, which keeps one entry for each tier.
    tiers.ChargeTimes.push_back(bought == state.boughtAtByGood.end()
                                    ? ""
                                    : server.DateText(bought->second - server.Date()));
    // Configs and states are pushed together, tier by tier and day by day, so the two lists stay
    // in step.
    for (int32_t day = 1; day <= kDays; ++day) {
      tiers.Configs.push_back(RowOf(tier, day));
      tiers.RerwardStates.push_back(
          {.Index = tier, .Day = day, .IsGet = state.claimed.contains({tier, day})});
    }
  }
  return tiers;
}

Actor_GetUserFirstChargeReward ClaimRow(Player& player, Actor_GetUserFirstChargeReward request) {
  Require(request.Index >= 1 && request.Index <= std::ssize(kTierGoods) && request.Day >= 1 &&
              request.Day <= kDays,
          "奖励不存在");
  auto& state = player.State<FirstCharge>();
  const FirstChargeActConfig row = RowOf(request.Index, request.Day);
  Require(state.boughtAtByGood.contains(row.GoodId), "请先购买礼包");
  // Day 1 is due at once and day 3 after 2 * 86,400 = 172,800 seconds, counted from the moment of
  // purchase and not from midnight. The check above has found the good, so the [] cannot add an
  // empty entry.
  Require(player.Game().Date() >= state.boughtAtByGood[row.GoodId] + (row.Day - 1) * kSecondsPerDay,
          "还没到领取时间");
  // Claiming is the last check, so a refusal above leaves no mark. The insert fails for a pair
  // that is already there, which refuses a second claim.
  Require(state.claimed.insert({row.Index, row.Day}).second, "奖励已经领取过了");

  request.Gold = row.Gold;
  // The panel shows only the two ends of the range; the amount is rolled here and sent back in the
  // answer.
  request.RedDiamond = player.Game().Luck().Between(row.RedDiamond.front(), row.RedDiamond.back());
  request.Items = row.Items;
  player.Grant({{kGold, request.Gold}, {kRedDiamond, request.RedDiamond}});
  for (const ItemInfo& item : row.Items) {
    player.Grant(static_cast<int32_t>(item.ItemId), item.Num);
  }
  return request;
}

Actor_GetLoginReward ClaimLoginReward(Player& player) {
  auto& state = player.State<FirstCharge>();
  Require(state.logins >= kLoginsNeeded || player.State<Purchases>().totalYuan >= kYuanNeeded,
          "还没有达成条件");
  // The exchange sets the flag and tests its old value in one step. It comes after the condition,
  // so asking too early does not use up the reward.
  Require(!std::exchange(state.hasLoginReward, true), "奖励已经领取过了");
  UnlockUpTo(player, kUnlockedMultiple);
  return {};
}

void NotePurchase(Player& player, const Purchased& purchase) {
  // emplace keeps an existing entry, so buying the same good again does not push back the days
  // still to be claimed.
  player.State<FirstCharge>().boughtAtByGood.emplace(purchase.good.id, player.Game().Date());
}

}  // namespace

void AddFirstCharge(GameServer& server) {
  server.On<Actor_GetUserFirstCharge>(&SendTiers);
  server.On<Actor_GetUserFirstChargeReward>(&ClaimRow);
  server.On<Actor_GetLoginReward>(&ClaimLoginReward);
  server.When<Purchased>(&NotePurchase);
  server.When<LoggedIn>([](Player& player) { ++player.State<FirstCharge>().logins; });
}

}  // namespace Server

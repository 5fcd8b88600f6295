// The prize wheel, whose grand prizes are two skins.

#include "proto/game/charge.h"
#include "standin/features/charge.h"
#include "standin/features/skins.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int32_t kOneDrawCost = 20'000;
// Ten single draws would cost 200,000, so drawing ten at once saves 20,000.
constexpr int32_t kTenDrawsCost = 180'000;
constexpr int32_t kYuanForFreeDraw = 50;
constexpr int32_t kLuckForGrandPrize = 500;
// Ten years of days stand for a skin that is kept for good.
constexpr int64_t kDaysForEver = 3'650;
constexpr int64_t kGoldForSpareSkin = 2'000'000;

struct Prize {
  // A skin's count is in days.
  Stack gives;
  int32_t chancesInThousand;
};

// The chances add up to 1000. The client gets the prizes in this order and the result as a
// position in it, so both follow any reordering, but kGrandSlot has to be moved by hand.
constexpr Prize kWheel[] = {
    {{kTyrantSkin, kDaysForEver}, 2}, {{kGold, 20'000}, 240}, {{kFrenzyCard, 3}, 110},
    {{kRedDiamond, 10'000}, 110},     {{kGold, 50'000}, 130}, {{kFreezeCard, 5}, 110},
    {{kPhoenixSkin, 7}, 23},          {{kGold, 100'000}, 70}, {{kSalvoCard, 3}, 110},
    {{kRedDiamond, 50'000}, 30},      {{kGold, 500'000}, 15}, {{kRedDiamond, 25'000}, 50},
};
constexpr int32_t kGrandSlot = 0;

struct Draws {
  explicit Draws(const Player& player) : freeCount(player.career == Career::Veteran ? 1 : 0) {}

  int32_t freeCount;
  // Spins since the last grand prize.
  int32_t luck = 0;
  bool hasGrandPrize = false;
};

Actor_GetLuckyChouData Describe(Player& player) {
  const auto& draws = player.State<Draws>();
  Actor_GetLuckyChouData data{.FreeCount = draws.freeCount,
                              .OneLuckyCost = kOneDrawCost,
                              .TenLuckyCost = kTenDrawsCost,
                              .LuckyValue = draws.luck};
  for (const Prize& prize : kWheel) {
    data.LuckyItems.push_back(Item(prize.gives.itemId, prize.gives.count));
  }
  return data;
}

// Picks a slot and raises the luck, which Award sets back to 0 when the grand slot comes up. The
// 500th spin without a grand prize is sure to give it.
int32_t Spin(Player& player) {
  if (++player.State<Draws>().luck >= kLuckForGrandPrize) {
    return kGrandSlot;
  }
  int32_t slot = 0;
  int32_t ticket = player.Game().Luck().Between(0, 999);
  // Takes each slot's chances off the ticket until the rest falls within a slot. Ticket 300
  // becomes 298, then 58, which is below 110 and stops at slot 2, the frenzy cards. The bound on
  // the slot keeps the walk on the wheel even if the chances add up to less than 1000.
  while (slot + 1 < std::ssize(kWheel) && ticket >= kWheel[slot].chancesInThousand) {
    ticket -= kWheel[slot++].chancesInThousand;
  }
  return slot;
}

ItemInfo Award(Player& player, int32_t slot) {
  Stack prize = kWheel[slot].gives;
  if (auto& draws = player.State<Draws>(); slot == kGrandSlot) {
    draws.luck = 0;
    // The first grand prize is the skin; each later one is paid as 2,000,000 gold. The luck starts
    // over in both cases.
    if (std::exchange(draws.hasGrandPrize, true)) {
      prize = {kGold, kGoldForSpareSkin};
    }
  }
  // A skin's count is a number of days, so it must not be granted as a stack of items.
  if (prize.itemId == kPhoenixSkin || prize.itemId == kTyrantSkin) {
    GrantSkin(player, prize.itemId, prize.count);
  } else {
    player.Grant({prize});
  }
  return Item(prize.itemId, prize.count);
}

Actor_LuckyChouAction Draw(Player& player, Actor_LuckyChouAction request) {
  Require(request.Count == 1 || request.Count == 10, "抽奖次数有误");
  // Free draws pay only if they cover the whole request. With 3 free draws, a request for ten
  // costs 180,000 red diamonds and leaves the 3 untouched.
  if (auto& draws = player.State<Draws>(); draws.freeCount >= request.Count) {
    draws.freeCount -= request.Count;
  } else {
    player.Spend(kRedDiamond, request.Count == 1 ? kOneDrawCost : kTenDrawsCost);
  }
  for (int32_t draw = 0; draw < request.Count; ++draw) {
    const int32_t slot = Spin(player);
    // Slots count from 0 and the client's from 1. After ten draws the index is that of the last
    // one, while Items holds all ten prizes.
    request.Index = slot + 1;
    request.Items.push_back(Award(player, slot));
  }
  return request;
}

void EarnFreeDraw(Player& player, const Purchased& purchase) {
  // A purchase earns one free draw however far its price is above 50 yuan, and only if it was paid
  // for with money.
  if (purchase.payment == Payment::Money && purchase.good.yuan >= kYuanForFreeDraw) {
    ++player.State<Draws>().freeCount;
  }
}

}  // namespace

void AddLuckyDraw(GameServer& server) {
  server.On<Actor_GetLuckyChouData>(&Describe);
  server.On<Actor_LuckyChouAction>(&Draw);
  server.When<Purchased>(&EarnFreeDraw);
}

}  // namespace Server

// The treasure lottery. Each kind of period opens again as soon as its last one has been drawn;
// pilots join by themselves, and a period that has not filled by its draw is called off and paid
// back. Prizes and refunds come by mail.

#include "standin/features/treasure_loot.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "proto/game/activities.h"
#include "standin/catalogue/pilots.h"
#include "standin/features/features.h"
#include "standin/features/mail.h"

namespace Server {

namespace {

constexpr int32_t kFirstDayId = 128;
constexpr int kFirstCode = 10'001;
constexpr int32_t kDrawn = 1;
constexpr int32_t kCalledOff = 2;
constexpr size_t kHistoryLength = 20;
constexpr double kSecondsBetweenChecks = 1;
constexpr double kSecondsBetweenPilots = 40;
constexpr int kMostPilotsAtOnce = 3;
constexpr int64_t kSecondsPerMinute = 60;
constexpr uint64_t kOwnSeed = 0x107;

// The fixed terms of one sort of period. A kind is known by its index in kKinds, which LootPeriod
// keeps, so the order of the rows matters to the periods, to the LootId sent to the client and to
// kPastKinds.
struct Kind {
  Stack price;
  Stack prize;
  int32_t cap;
  int64_t minutes;
  // Of the cap, that pilots have taken when the period opens.
  double pilotShare;
};

constexpr Kind kKinds[] = {
    {{0, 0}, {kGold, 20'000}, 100, 120, 0.4},
    {{kGold, 10'000}, {kGold, 500'000}, 60, 60, 0.5},
    {{kGold, 50'000}, {kFrenzyCard, 20}, 30, 90, 0.3},
    {{kRedDiamond, 1'000}, {kRedDiamond, 200'000}, 250, 180, 0.6},
    {{kRedDiamond, 5'000}, {kGold, 10'000'000}, 500, 360, 0.2},
};

LootPeriod Open(TreasureLoot& loot, size_t kind, std::time_t drawDate) {
  const Kind& from = kKinds[kind];
  LootPeriod period{.dayId = loot.nextDayId++,
                    .price = from.price,
                    .prize = from.prize,
                    .cap = from.cap,
                    .drawDate = drawDate,
                    .kind = kind};
  period.AddPilots(loot.luck,
                   static_cast<int>(from.cap * from.pilotShare * (0.5 + loot.luck.Fraction())));
  return period;
}

std::time_t SecondsOf(const Kind& kind) {
  return kind.minutes * kSecondsPerMinute;
}

std::string NameOf(GameServer& server, const LootEntry& entry) {
  return entry.account.empty() ? Pilot(server, entry.pilot).NickName
                               : server.Account(entry.account).profile.NickName;
}

// The codes one player holds in a period, in order of joining. An empty result means that the
// player has not joined, which Join uses for the free periods.
std::vector<std::string> CodesOf(const Player& player, const LootPeriod& period) {
  std::vector<std::string> codes;
  for (const LootEntry& entry : period.entries) {
    if (entry.account == player.Account()) {
      codes.push_back(entry.code);
    }
  }
  return codes;
}

// What a player has won, over all time.
struct Winnings {
  int32_t count = 0;
  int64_t gold = 0;
  int64_t redDiamonds = 0;
};

// Expects a valid index into the entries. When a pilot wins, nothing is paid or counted.
void Pay(GameServer& server, const LootPeriod& period, size_t winner) {
  const LootEntry& entry = period.entries[winner];
  if (entry.account.empty()) {
    return;
  }
  Player& player = server.Account(entry.account);
  auto& winnings = player.State<Winnings>();
  ++winnings.count;
  // Only the two currencies are added up. A prize of cards raises the count of wins and nothing
  // else.
  if (period.prize.itemId == kGold) {
    winnings.gold += period.prize.count;
  } else if (period.prize.itemId == kRedDiamond) {
    winnings.redDiamonds += period.prize.count;
  }
  PostLetter(player, "欢乐夺宝中奖通知",
             fmt::format("恭喜您在第{}期欢乐夺宝中以幸运号码{}夺得大奖，请查收奖品！", period.dayId,
                         entry.code),
             {period.prize});
}

void PayBack(GameServer& server, const LootPeriod& period) {
  if (period.IsFree()) {
    return;
  }
  // Added up by account first, so that a player gets one letter: three entries at 10,000 come back
  // as 30,000 in a single stack.
  std::map<std::string, int64_t> paid;
  for (const LootEntry& entry : period.entries) {
    if (!entry.account.empty()) {
      paid[entry.account] += period.price.count;
    }
  }
  for (const auto& [account, count] : paid) {
    PostLetter(server.Account(account), "欢乐夺宝流局退还",
               fmt::format("第{}期欢乐夺宝参与人数不足，已流局，参与费用如数退还。", period.dayId),
               {{period.price.itemId, count}});
  }
}

// Ends a period one way or the other and files a copy in the history. The caller may overwrite the
// period afterwards, but not before.
void Settle(GameServer& server, TreasureLoot& loot, const LootPeriod& period) {
  PastDraw draw{.period = period, .isDrawn = period.IsFull(), .drawnAt = period.drawDate};
  if (draw.isDrawn) {
    // A period counts as drawn only when it is full, and each cap in kKinds is above 0, so there
    // is at least one entry and size() - 1 cannot wrap around.
    draw.winner = loot.luck.Between<size_t>(0, period.entries.size() - 1);
    Pay(server, period, draw.winner);
  } else {
    PayBack(server, period);
  }
  loot.history.push_front(std::move(draw));
  if (loot.history.size() > kHistoryLength) {
    loot.history.pop_back();
  }
}

Actor_TreasureLootData Describe(Player& player) {
  GameServer& server = player.Game();
  Actor_TreasureLootData data;
  for (const LootPeriod& period : server.State<TreasureLoot>().periods) {
    std::vector<std::string> codes = CodesOf(player, period);
    // LootId is the kind counted from 1 and stays the same from draw to draw, while LootDayId
    // changes with each new period and is what a request to join names.
    data.TreasureLootDatas.push_back(
        {.LootId = static_cast<int64_t>(period.kind) + 1,
         .EnrollRequireItemId = period.price.itemId,
         .EnrollRequireItemNum = static_cast<int32_t>(period.price.count),
         .RewardItemId = period.prize.itemId,
         .RewardItemNum = static_cast<int32_t>(period.prize.count),
         .PeoPleMax = period.cap,
         .OpenTime = server.DateText(period.drawDate - server.Date()),
         .DayHasJoinCount = static_cast<int32_t>(codes.size()),
         .DayJoinPeopleCount = static_cast<int32_t>(period.entries.size()),
         .LootDayId = period.dayId,
         .SelfCodes = std::move(codes)});
  }
  return data;
}

// Draws what is due, and opens the next period of each kind drawn.
void DrawDue(GameServer& server) {
  auto& loot = server.State<TreasureLoot>();
  bool hasDrawn = false;
  for (LootPeriod& period : loot.periods) {
    // A draw date equal to the present is due already.
    if (period.drawDate > server.Date()) {
      continue;
    }
    Settle(server, loot, period);
    std::time_t next = period.drawDate;
    // Steps by whole durations from the old draw, so the timetable does not drift. An hourly draw
    // due at 12:00 but checked at 14:10 moves to 15:00, without draws for the hours missed.
    while (next <= server.Date()) {
      next += SecondsOf(kKinds[period.kind]);
    }
    // Replaced in place, so the list keeps one period for each kind in the same order. The old
    // number can no longer be found, and joining with it is refused.
    period = Open(loot, period.kind, next);
    hasDrawn = true;
  }
  if (hasDrawn) {
    // Pushed after the loop, so that players see all the new periods in one message.
    for (Player* player : server.OnlinePlayers()) {
      player->Push(Describe(*player));
    }
  }
}

void LetPilotsJoin(GameServer& server) {
  auto& loot = server.State<TreasureLoot>();
  // Pointers into loot.periods, good for this call because nothing here adds or removes a period.
  std::vector<LootPeriod*> open;
  for (LootPeriod& period : loot.periods) {
    if (!period.IsFull()) {
      open.push_back(&period);
    }
  }
  // There must be something to pick from, as all periods may be full.
  if (!loot.isQuiet && !open.empty()) {
    loot.luck.Pick(open)->AddPilots(loot.luck, loot.luck.Between(1, kMostPilotsAtOnce));
  }
}

Actor_JoinTreasureLoot Join(Player& player, Actor_JoinTreasureLoot request) {
  LootPeriod* period = player.Game().State<TreasureLoot>().Find(request.LootDayId);
  // The period may have been drawn after the client last saw the list.
  Require(period != nullptr, "本期夺宝已结束，请参与新的一期");
  Require(!period->IsFull(), "本期参与人数已满，请等待开奖");
  if (period->IsFree()) {
    // Only free periods are limited to one entry. In a paid one a player may buy several, each
    // with a code of its own.
    Require(CodesOf(player, *period).empty(), "每期免费夺宝只能参与一次");
  } else {
    // Comes after the checks for a closed or full period, so neither refusal costs anything.
    player.Spend(period->price.itemId, period->price.count);
  }
  // The code follows from the number of entries, so it is taken before the new one is added.
  request.Code = period->NextCode();
  period->entries.push_back({.account = player.Account(), .code = request.Code});
  return request;
}

Actor_TreasureLootHistoryData History(Player& player) {
  GameServer& server = player.Game();
  const auto& winnings = player.State<Winnings>();
  Actor_TreasureLootHistoryData data{.SuccessCount = winnings.count,
                                     .TotalSuccessGold = winnings.gold,
                                     .TotalSuccessRedDiamond = winnings.redDiamonds};
  for (const PastDraw& draw : server.State<TreasureLoot>().history) {
    const LootPeriod& period = draw.period;
    // The winner index means something only for a completed draw. Null stands for a period called
    // off, and then the number and the name are sent empty.
    const LootEntry* winner = draw.isDrawn ? &period.entries[draw.winner] : nullptr;
    data.TreasureLootHistoryDatas.push_back(
        {.LootDayId = period.dayId,
         .RewardItemId = period.prize.itemId,
         .RewardItemNum = static_cast<int32_t>(period.prize.count),
         .WinningNumber = winner ? winner->code : "",
         .IsSelfWin = winner && winner->account == player.Account(),
         .OpenRewardTime = server.DateText(draw.drawnAt - server.Date()),
         .LootResult = draw.isDrawn ? kDrawn : kCalledOff,
         .JoinPeopleCount = static_cast<int32_t>(period.entries.size()),
         .MaxPeopleCount = period.cap,
         .WinnerName = winner ? NameOf(server, *winner) : "",
         .SelfCodes = CodesOf(player, period)});
  }
  return data;
}

}  // namespace

std::string LootPeriod::NextCode() const {
  // With three entries the next code is 10004. Entries are only ever appended here, so no code
  // comes up twice within a period.
  return std::to_string(kFirstCode + entries.size());
}

void LootPeriod::AddPilots(Chance& luck, int count) {
  // Stops at the cap, so the count may be larger than the room left.
  for (int i = 0; i < count && !IsFull(); ++i) {
    entries.push_back({.pilot = luck.Between(0, kPilotCount - 1), .code = NextCode()});
  }
}

// A few draws have happened before the server started: the oldest of them was called off.
TreasureLoot::TreasureLoot(GameServer& server)
    : luck(server.Options().seed + kOwnSeed), nextDayId(kFirstDayId) {
  // Ordered from the longest duration to the shortest, 180, 120 and 60 minutes. Each is drawn one
  // duration ago, and as Settle puts each in front, the history ends up newest first.
  constexpr size_t kPastKinds[] = {3, 0, 1};
  for (const size_t kind : kPastKinds) {
    const std::time_t drawDate = server.Date() - SecondsOf(kKinds[kind]);
    LootPeriod period = Open(*this, kind, drawDate);
    // The first stays as Open left it, at most 0.9 full, and so is called off. The others are
    // filled to the cap and get a winner.
    if (kind != kPastKinds[0]) {
      period.AddPilots(luck, period.cap);
    }
    // Only pilots have entered, so no account is looked up and no letter is sent while the
    // server's state is still being built. Passing *this avoids asking the server for a lottery
    // that is not finished.
    Settle(server, *this, period);
  }
  for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
    // The past draws used up 128 to 130, so the five open periods begin at 131.
    periods.push_back(Open(*this, kind, server.Date() + SecondsOf(kKinds[kind])));
  }
}

// Finds open periods only; a drawn one gives null. The pointer leads into the list, where DrawDue
// may put the next period in the same place, so it should not be kept.
LootPeriod* TreasureLoot::Find(int32_t dayId) {
  const auto period = std::ranges::find(periods, dayId, &LootPeriod::dayId);
  return period == periods.end() ? nullptr : &*period;
}

void AddTreasureLoot(GameServer& server) {
  server.On<Actor_TreasureLootData>(&Describe);
  server.On<Actor_JoinTreasureLoot>(&Join);
  server.On<Actor_TreasureLootHistoryData>(&History);
  server.Every(kSecondsBetweenChecks, &DrawDue);
  server.Every(kSecondsBetweenPilots, &LetPilotsJoin);
}

}  // namespace Server

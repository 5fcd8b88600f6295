// The treasure lottery: numbered periods that draw at their time. Tests reach its state to fill
// a period or to move its draw.
#pragma once

#include <ctime>
#include <deque>

#include "standin/catalogue/items.h"
#include "standin/game/chance.h"

namespace Server {

class GameServer;

struct LootEntry {
  // Empty for one of the made-up pilots.
  std::string account;
  int pilot = 0;
  std::string code;
};

struct LootPeriod {
  int32_t dayId = 0;
  // An item id of 0 is free.
  Stack price;
  Stack prize;
  int32_t cap = 0;
  std::time_t drawDate = 0;
  std::vector<LootEntry> entries;
  // Of the catalogue of periods; the next period of the same kind follows a draw.
  size_t kind = 0;

  bool IsFree() const { return price.itemId == 0; }
  bool IsFull() const { return std::ssize(entries) >= cap; }
  // The next number: 10001, 10002, ...
  std::string NextCode() const;
  void AddPilots(Chance& luck, int count);
};

struct PastDraw {
  LootPeriod period;
  bool isDrawn = false;
  // Into the period's entries.
  size_t winner = 0;
  std::time_t drawnAt = 0;
};

struct TreasureLoot {
  explicit TreasureLoot(GameServer& server);

  LootPeriod* Find(int32_t dayId);

  // Its own, so that the lottery leaves the others' luck as it is.
  Chance luck;
  std::vector<LootPeriod> periods;
  // The newest first.
  std::deque<PastDraw> history;
  int32_t nextDayId = 0;
  // Pilots join of their own accord unless this is set.
  bool isQuiet = false;
};

}  // namespace Server

/*
 * Keeps a player's item counts and reports their changes to the client. Changes go through Grant,
 * which adds to both the totals and a map of differences not yet pushed; PushChanges later turns
 * that map into messages. Spending checks the whole price and then grants negative counts. Timers
 * are bound to the connection they start on.
 */
#include "standin/game/player.h"

#include "proto/common/items.h"
#include "proto/game/player.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

bool IsBalance(int32_t itemId) {
  return itemId == kGold || itemId == kRedDiamond || itemId == kPearl;
}

int32_t ShortageCode(int32_t itemId) {
  switch (itemId) {
    case kGold:
      return ErrorCode::ERR_UserGoldLessError;
    case kRedDiamond:
      return ErrorCode::ERR_RedDiamondNotEnough;
    default:
      return ErrorCode::ERR_ItemIsNotEnough;
  }
}

}  // namespace

int64_t Player::Count(int32_t itemId) const {
  const auto found = counts.find(itemId);
  return found == counts.end() ? 0 : found->second;
}

// Grants the difference so that it is pushed too: going from 30 to 100 grants 70.
void Player::SetCount(int32_t itemId, int64_t count) {
  Grant(itemId, count - Count(itemId));
}

void Player::Grant(int32_t itemId, int64_t count) {
  counts[itemId] += count;
  changes[itemId] += count;
}

void Player::Grant(const Stacks& rewards) {
  for (const auto [itemId, count] : rewards) {
    Grant(itemId, count);
  }
}

void Player::Spend(int32_t itemId, int64_t count) {
  Spend({{itemId, count}});
}

void Player::Spend(const Stacks& price) {
  for (const auto [itemId, count] : price) {
    // The loop below grants the negated count, so a negative price would add items.
    Require(count >= 0, "数量有误");
    if (Count(itemId) < CountIn(price, itemId)) {
      throw Refusal(Item(itemId).Name + "不足", ShortageCode(itemId));
    }
  }
  for (const auto [itemId, count] : price) {
    Grant(itemId, -count);
  }
}

std::vector<ItemInfo> Player::Bag() const {
  std::vector<ItemInfo> bag;
  for (const auto [itemId, count] : counts) {
    // Spending leaves an entry at 0 behind, which must not show up as an item.
    if (count > 0 && !IsBalance(itemId)) {
      bag.push_back(Item(itemId, count));
    }
  }
  return bag;
}

void Player::PushChanges() {
  bool hasBagChanged = false;
  // The map is emptied before the first push, so a change made meanwhile waits for the next call.
  // Changes are netted: +50 and -20 gold go out as one AddGold of 30.
  for (const auto [itemId, change] : std::exchange(changes, {})) {
    const int64_t total = Count(itemId);
    if (itemId == kGold) {
      Push(Actor_UpdateUserGold{.AddGold = change, .AllGold = total});
    } else if (itemId == kRedDiamond) {
      Push(Actor_UpdateUserRedDiamond{.AddRedDiamond = change, .AllRedDiamond = total});
    } else if (itemId == kPearl) {
      Push(Actor_UpdateUserPearl{.AddPearl = change, .AllPearl = total});
    } else {
      hasBagChanged = true;
    }
  }
  if (hasBagChanged) {
    Push(Actor_BagInfo{.Items = Bag()});
  }
}

void Player::Drop() {
  // Cleared before the event is raised, so its listeners see the player offline and a nested Drop
  // does nothing.
  if (const std::shared_ptr<Connection> dropped = std::exchange(connection, nullptr)) {
    dropped->Close();
    server.Raise(*this, LoggedOut{});
  }
}

Timer Player::After(double seconds, Action action) {
  return StartTimer(seconds, std::move(action), false);
}

Timer Player::Every(double seconds, Action action) {
  return StartTimer(seconds, std::move(action), true);
}

Timer Player::StartTimer(double seconds, Action action, bool repeats) {
  // Weak, so that a waiting timer does not keep a closed connection alive. For a timer started
  // offline it stays empty and never matches a later connection, so the action never runs.
  const std::weak_ptr<Connection> startedOn = connection;
  return server.StartTimer(seconds, [this, startedOn, action = std::move(action), repeats] {
    if (!IsOnline() || startedOn.lock() != connection) {
      return false;
    }
    action(*this);
    return repeats;
  });
}

}  // namespace Server

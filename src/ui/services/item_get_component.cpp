/*
 * Gathers rewards from several shapes of input into one map of item id to count and sends it to
 * the reward popup. The merging functions and the currency amounts go through Add, so an id that
 * occurs twice becomes one entry. The message sent along tells the popup which kind of reward it
 * is.
 */
#include "ui/services/item_get_component.h"

#include "core/text/format.h"
#include "proto/common/records.h"
#include "ui/services/item_ids.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

void Add(RewardMap& rewards, int64_t itemId, int64_t count) {
  rewards[itemId] = SaturatingAdd(rewards[itemId], count);
}

WinMsg MessageFor(ItemGetComponent::Source source) {
  switch (source) {
    case ItemGetComponent::Source::BossShare:
      return WinMsg::PercentDrops;
    case ItemGetComponent::Source::BossKill:
      return WinMsg::KillDrops;
    default:
      return WinMsg::ShowGetItem;
  }
}

}  // namespace

RewardMap MergeRewards(const RewardPairs& pairs) {
  RewardMap rewards;
  // For example, [1, 50], [7] and [1, 20] give the single entry 1 with 70.
  for (const std::vector<int64_t>& pair : pairs) {
    if (pair.size() == 2) {
      Add(rewards, pair[0], pair[1]);
    }
  }
  return rewards;
}

RewardMap MergeRewards(std::span<const ItemInfo> items) {
  RewardMap rewards;
  for (const ItemInfo& item : items) {
    Add(rewards, item.ItemId, item.Num);
  }
  return rewards;
}

void ItemGetComponent::ShowItemGet(int64_t itemId, int64_t num, Source source) {
  CloseWindow(WinEnum::Win_Get);
  OpenWindow(WinEnum::Win_Get, MessageFor(source), RewardMap{{itemId, num}});
}

void ItemGetComponent::ShowItemGet(const RewardMap& rewards) {
  if (!rewards.IsEmpty()) {
    OpenWindow(WinEnum::Win_Get, WinMsg::ShowGetItem, rewards);
  }
}

void ItemGetComponent::ShowItemGet(Amounts amounts, std::span<const ItemInfo> items, bool isVip) {
  // Tested before merging, because Add makes an entry even for a zero amount, and the map could
  // not be empty afterwards.
  if (items.empty() && amounts.Gold == 0 && amounts.RedDiamond == 0 && amounts.Liveness == 0) {
    return;
  }
  RewardMap rewards = MergeRewards(items);
  // Gold may be among the items too: 50 there and 100 here become one entry of 150.
  Add(rewards, ItemIdType::Gold, amounts.Gold);
  Add(rewards, ItemIdType::RedJewel, amounts.RedDiamond);
  Add(rewards, ItemIdType::Liveness, amounts.Liveness);
  OpenWindow(WinEnum::Win_Get, isVip ? WinMsg::ShowVipGetItem : WinMsg::ShowGetItem, rewards);
}

}  // namespace ZoHotfix

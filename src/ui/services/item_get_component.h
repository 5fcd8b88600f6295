// Shows what the player has just received, in the reward popup.
#pragma once

#include <span>
#include <vector>

#include "core/components/component.h"
#include "core/ordered_map.h"
#include "proto/fwd.h"

namespace ZoHotfix {

// Item id to count, in the order in which the popup lists them.
using RewardMap = OrderedMap<int64_t, int64_t>;
// Each is [item id, count], as a charge good's `expand` has them.
using RewardPairs = std::vector<std::vector<int64_t>>;

// Equal ids add up. A pair of another length is skipped.
RewardMap MergeRewards(const RewardPairs& pairs);
RewardMap MergeRewards(std::span<const ItemInfo> items);

class ItemGetComponent : public Component, public HasInstance<ItemGetComponent> {
 public:
  enum class Source { Ordinary, BossShare, BossKill };

  struct Amounts {
    int64_t Gold = 0;
    int64_t RedDiamond = 0;
    int64_t Liveness = 0;
  };

  void Awake() { BecomeInstance(); }

  // Opens the popup afresh, whatever the count.
  void ShowItemGet(int64_t itemId, int64_t num, Source source = Source::Ordinary);

  // These show nothing when there is nothing to list.
  void ShowItemGet(const RewardMap& rewards);
  void ShowItemGet(const RewardPairs& pairs) { ShowItemGet(MergeRewards(pairs)); }
  void ShowItemGet(std::span<const ItemInfo> items) { ShowItemGet(MergeRewards(items)); }
  void ShowItemGet(Amounts amounts, std::span<const ItemInfo> items, bool isVip = false);
};

}  // namespace ZoHotfix

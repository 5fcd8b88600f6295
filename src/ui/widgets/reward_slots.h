// Showing rewards in item slots.
#pragma once

#include <string_view>
#include <vector>

#include "core/text/format.h"
#include "engine/scene/node.h"
#include "ui/services/item_get_component.h"

namespace ZoHotfix {

// Which children of a slot show what. An empty path shows nothing. The defaults suit the kit's
// part "slot".
struct SlotParts {
  std::string_view icon = "Icon";
  std::string_view count = "Num";
  std::string_view name;
  // An image for the frame of the item's quality.
  std::string_view quality;
  // Of the count, once `format` has written it: "x{0}".
  std::string_view countPattern = "{0}";
  std::string (*format)(int64_t) = [](int64_t count) { return ToText(count); };
};

void ShowReward(Node slot, int64_t itemId, int64_t count, const SlotParts& parts = {});

// Slots beyond the rewards are hidden, and rewards beyond the slots are dropped.
void ShowRewards(const std::vector<Node>& slots, const RewardPairs& rewards,
                 const SlotParts& parts = {});
void ShowRewards(const std::vector<Node>& slots, const std::vector<ItemInfo>& rewards,
                 const SlotParts& parts = {});

}  // namespace ZoHotfix

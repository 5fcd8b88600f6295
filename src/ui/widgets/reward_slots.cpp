/*
 * Fills item slots part by part, as SlotParts asks. Both ShowRewards overloads end in ShowReward:
 * the one for ItemInfo first turns its records into pairs of id and count, so the same rules for
 * hiding and dropping apply.
 */
#include "ui/widgets/reward_slots.h"

#include "account/model/bag_component.h"
#include "core/text/format.h"
#include "engine/widgets/text.h"
#include "ui/services/pictures.h"

namespace ZoHotfix {

void ShowReward(Node slot, int64_t itemId, int64_t count, const SlotParts& parts) {
  const Ref<BagComponent> bag = BagComponent::Instance();
  if (!parts.icon.empty()) {
    ShowItemIcon(slot.Find<Image>(parts.icon), itemId);
  }
  if (!parts.count.empty()) {
    slot.Find<Text>(parts.count)->SetText(Format(parts.countPattern, parts.format(count)));
  }
  if (!parts.name.empty()) {
    slot.Find<Text>(parts.name)->SetText(bag->GetItemName(itemId));
  }
  if (!parts.quality.empty()) {
    const Optional<ItemInfo> config = bag->GetItemConfig(itemId);
    // An item without a config gets the frame of quality 1.
    ShowQualityFrame(slot.Find<Image>(parts.quality), config ? config->Quality : 1);
  }
}

void ShowRewards(const std::vector<Node>& slots, const RewardPairs& rewards,
                 const SlotParts& parts) {
  for (size_t i = 0; i < slots.size(); ++i) {
    // An entry that is not exactly an id and a count hides its slot; later rewards do not move up
    // to fill the gap.
    const bool isUsed = i < rewards.size() && rewards[i].size() == 2;
    slots[i].SetActive(isUsed);
    if (isUsed) {
      ShowReward(slots[i], rewards[i][0], rewards[i][1], parts);
    }
  }
}

void ShowRewards(const std::vector<Node>& slots, const std::vector<ItemInfo>& rewards,
                 const SlotParts& parts) {
  RewardPairs pairs;
  for (const ItemInfo& item : rewards) {
    pairs.push_back({item.ItemId, item.Num});
  }
  ShowRewards(slots, pairs, parts);
}

}  // namespace ZoHotfix

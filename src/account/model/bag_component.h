// What the player owns, and what the server's configuration says about each kind of item.
#pragma once

#include "account/model/lookup.h"
#include "core/components/component.h"
#include "proto/common/records.h"
#include "ui/services/item_ids.h"

namespace ZoHotfix {

class BagComponent : public Component, public HasInstance<BagComponent> {
 public:
  void Awake();

  // The answer comes under Msg::AllBagInfo.
  static void GetBagInfos();

  // Gold, red diamonds and pearls too, which the user record holds.
  int64_t GetItemNumByItemId(int64_t id) const;
  Optional<ItemInfo> GetItemInfoByItemId(int64_t id) const;

  Optional<ItemInfo> GetItemConfig(int64_t id) const;
  std::string GetItemName(int64_t id) const;
  static Color GetQualityColor(int quality);

  // The bag's entries, in the server's order.
  std::vector<ItemInfo> ItemInfos;
  // The configuration of every item.
  std::vector<ItemInfo> AllItemInfo;
};

}  // namespace ZoHotfix

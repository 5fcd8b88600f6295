/*
 * Holds the player's items and answers questions about amounts, names and quality colours.
 * GetBagInfos only sends a request and returns nothing; the held list changes when AllBagInfo
 * arrives on the bus, for which Awake must have run.
 */
#include "account/model/bag_component.h"

#include "account/model/user_component.h"
#include "core/bus/bus.h"
#include "net/hotfix/gate.h"
#include "proto/common/items.h"

namespace ZoHotfix {
namespace {

struct QualityColor {
  int quality;
  uint32_t rgb;
};

constexpr QualityColor kQualityColors[] = {
    {2, 0x29C439}, {3, 0x3389FF}, {4, 0xC6A0FF}, {5, 0xFFA836}, {6, 0xFB2B2B}, {7, 0xFFFF4E},
};

}  // namespace

void BagComponent::Awake() {
  BecomeInstance();
  // The new list replaces the old one whole, so an item that it leaves out is no longer held.
  Listen(Msg::AllBagInfo, this, [this](const std::vector<ItemInfo>& items) { ItemInfos = items; });
}

void BagComponent::GetBagInfos() {
  Send(Actor_BagInfo{});
}

int64_t BagComponent::GetItemNumByItemId(int64_t id) const {
  // The three currencies are read from the user, not from the bag, and count as 0 while there is
  // no user.
  const Optional<User>& user = UserComponent::Instance()->User;
  switch (id) {
    case ItemIdType::Gold:
      return user ? user->Gold : 0;
    case ItemIdType::RedJewel:
      return user ? user->RedDiamond : 0;
    case ItemIdType::Pearl:
      return user ? user->Pearl : 0;
    default:
      const auto entry = GetItemInfoByItemId(id);
      return entry ? entry->Num : 0;
  }
}

Optional<ItemInfo> BagComponent::GetItemInfoByItemId(int64_t id) const {
  return FindFirst(ItemInfos, &ItemInfo::ItemId, id);
}

Optional<ItemInfo> BagComponent::GetItemConfig(int64_t id) const {
  return FindFirst(AllItemInfo, &ItemInfo::ItemId, id);
}

std::string BagComponent::GetItemName(int64_t id) const {
  const auto config = GetItemConfig(id);
  return config ? config->Name : "未知道具";
}

Color BagComponent::GetQualityColor(int quality) {
  // The table covers 2 to 7, so 1 or 8 gives white.
  const auto* row = std::ranges::find(kQualityColors, quality, &QualityColor::quality);
  return row == std::end(kQualityColors) ? kWhite : Color::Rgb(row->rgb);
}

}  // namespace ZoHotfix

#include <set>

#include "engine/storage/files.h"
#include "standin/catalogue/goods.h"
#include "standin/catalogue/multiples.h"
#include "standin/catalogue/pilots.h"
#include "standin/catalogue/vip.h"
#include "standin_test.h"

namespace Server {
namespace {

void ExpectAsset(const std::string& file) {
  const auto assets = Engine::Folders::Packaged().parent_path() / "assets";
  EXPECT_TRUE(exists(assets / file)) << file;
}

void ExpectTemplate(const std::string& prefix, int64_t number) {
  ExpectAsset("Prefabs/" + prefix + std::to_string(number) + ".xml");
}

TEST(Catalogue, EverythingHasItsPicture) {
  for (const ItemInfo& item : AllItems()) {
    ExpectTemplate("Items/", item.ItemId);
    ExpectTemplate("Quality/", item.Quality);
  }
  for (const Multiple& multiple : kMultiples) {
    ExpectTemplate("Weapon/", multiple.level);
  }
  // Takes the last row for the highest level, so the table has to stay in ascending order.
  for (int level = 1; level <= VipTable().back().Level; ++level) {
    ExpectTemplate("VIP/V", level);
  }
  for (int head = 1; head <= kHeadCount; ++head) {
    ExpectAsset("Art" + HeadPath(head));
  }
}

TEST(Catalogue, IdsAreUniqueAndGoodsHoldKnownItems) {
  std::set<int64_t> itemIds;
  for (const ItemInfo& item : AllItems()) {
    // The insertion reports false for an identifier that is already there.
    EXPECT_TRUE(itemIds.insert(item.ItemId).second) << item.ItemId;
  }
  for (const Good& good : AllGoods()) {
    // Compares addresses, not values: if two goods shared an identifier, the lookup would return
    // the same entry for both and one comparison would fail.
    EXPECT_EQ(&GoodById(good.id), &good) << good.id;
    for (const Stack& stack : good.items) {
      EXPECT_TRUE(itemIds.contains(stack.itemId)) << good.id;
    }
  }
}

}  // namespace
}  // namespace Server

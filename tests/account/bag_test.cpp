#include "core/text/format.h"
#include "game_support/game_test.h"
#include "proto/common/items.h"
#include "proto/game/player.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using Server::kGold;
using Server::kJade;
using Server::kPlainRawStone;

constexpr int kSilver = 2102;
constexpr const char* kOwned = "Window_ItemInfo/Info/NumInfo/Info/Text";

class Bag : public Testing::GameTest {
 protected:
  // The bag lists them by ascending id.
  void OpenBagWith(const Server::Stacks& stacks) {
    // Emptied before the stacks are granted, as anything else the account owned would shift the
    // places that the tests tap. Both happen before the login, so the client starts with the final
    // counts.
    Server::Player& player = Server().Account("ada");
    for (const ItemInfo& item : player.Bag()) {
      player.SetCount(static_cast<int32_t>(item.ItemId), 0);
    }
    player.Grant(stacks);
    LogIn("ada");
    TapAndWait("Window_LobbyMenu/Layout/BagButton");
  }

  // Rows hold five cells and count from 0, while the cells in them count from 1: place 7 is row 1,
  // Item3.
  static std::string Cell(int place, std::string_view window = "Window_Bag") {
    return Format("{0}/ScrollItem/Viewport/Content/{1}/Item{2}", window, place / 5, place % 5 + 1);
  }

  static std::string ActionButton(std::string_view name) {
    return Format("Window_ItemInfo/Info/Menu/Action/{0}", name);
  }

  // The reward comes only after the server's answer, hence the wait. A failed assertion here
  // leaves this helper, not the test that called it.
  void DismissReward() {
    ASSERT_TRUE(WaitUntil([this] { return IsShown("Window_Get/Mask"); }));
    TapAndWait("Window_Get/Mask");
  }
};

TEST_F(Bag, ListsWhatIsOwnedAndPointsTheGuideAtTheRawStone) {
  LogIn();
  TapAndWait("Window_LobbyMenu/Layout/BagButton");
  Snapshot("Window_Bag");

  // The counts 0 and -3 must not take up a cell: 777 comes first with its 4, the raw stone second,
  // and the third place stays empty.
  std::vector<ItemInfo> items = Server::Items({{101, 0}, {102, -3}, {777, 4}, {kPlainRawStone, 2}});
  Me().Push(Actor_BagInfo{.Items = items});
  Wait(0.1);
  EXPECT_EQ(TextOf(Cell(0) + "/Num"), "4");
  EXPECT_FALSE(IsShown(Cell(2) + "/Icon"));
  EXPECT_NEAR(Find("Window_Bag/NoviceGo").CanvasPosition().x, Find(Cell(1)).CanvasPosition().x, 1);
  EXPECT_NEAR(Find("Window_Bag/NoviceGo").CanvasPosition().y, Find(Cell(1)).CanvasPosition().y, 1);

  for (const int emptyOrUnknown : {2, 0}) {
    TapAndWait(Cell(emptyOrUnknown));
    EXPECT_FALSE(IsWindowOpen(WinEnum::Win_ItemInfo));
  }
}

TEST_F(Bag, EachTypeHasItsOwnAction) {
  OpenBagWith(
      {{1000, 5}, {Server::kStrengthPotion, 1}, {2201, 1}, {2301, 1}, {Server::kOldMap, 1}});
  TapAndWait(Cell(1));
  TapAndWait(ActionButton("ToShiYongBtn"));
  EXPECT_EQ(LastTip(), "前往矿区使用吧！");
  TapAndWait("Window_ItemInfo/Info/BG");
  // The loop below expects no tip, so the potion's has to be gone by then.
  Wait(3);

  for (const auto& [item, button] :
       {std::pair{"2301", "ToShiYongBtn"}, {"2201", "ToZhiZuoBtn"}, {"2010", "ToJianDingBtn"}}) {
    SendToWindow(WinEnum::Win_ItemInfo, WinMsg::ShowItemInfo, std::string(item));
    TapAndWait(ActionButton(button));
    EXPECT_EQ(LastTip(), "") << item;
    EXPECT_TRUE(IsWindowOpen(WinEnum::Win_ItemInfo)) << item;
  }

  Down({0, 560});
  Up();
  Wait(0.1);
  // Without an answer the use goes no further, but the request is still recorded, which is what
  // the check needs.
  Server().Withhold<Actor_UseItem>();
  TapAndWait(Cell(4));
  TapAndWait(ActionButton("ToWaBaoBtn"));
  Confirm();
  ASSERT_EQ(Server().Received<Actor_UseItem>().size(), 1);
  EXPECT_EQ(Server().Received<Actor_UseItem>()[0].ItemId, Server::kOldMap);

  TapAndWait(Cell(0));
  TapAndWait(ActionButton("ToDuiHuanBtn"));
  EXPECT_FALSE(IsShown("Window_Exchange/ScrollView/Viewport/Content/2/Item1/Focus"));
  EXPECT_TRUE(IsShown("Window_Exchange/ScrollView/Viewport/Content/2/Item2/Focus"));
  Snapshot("Window_Exchange-focus");
}

TEST_F(Bag, SellsSomeThenTheRestAndShowsARefusal) {
  OpenBagWith({{kSilver, 5}});
  const int64_t gold = Me().Count(kGold);
  TapAndWait(Cell(0));
  Snapshot("Window_ItemInfo");
  TapAndWait("Window_ItemInfo/Info/Menu/ToSellBtn");
  EXPECT_EQ(TextOf("Window_BuyItem/Body/ItemInfo/Price"), "800能量");
  // The amount starts at 1, as the price of 800 shows. One step down makes it 0, which is refused
  // with the window left open, so the two steps up that follow make 2 and a price of 1600.
  Tap("Window_BuyItem/Body/numCtrl/minusBtn");
  TapAndWait("Window_BuyItem/Footer/BuyBtn");
  EXPECT_EQ(LastTip(), "请选择出售数量");

  Tap("Window_BuyItem/Body/numCtrl/addBtn");
  Tap("Window_BuyItem/Body/numCtrl/addBtn");
  EXPECT_EQ(TextOf("Window_BuyItem/Body/ItemInfo/Price"), "1600x能量");
  TapAndWait("Window_BuyItem/Footer/BuyBtn");
  DismissReward();
  EXPECT_EQ(TextOf(kOwned), "3");

  TapAndWait("Window_ItemInfo/Info/Menu/ToSellBtn");
  Tap("Window_BuyItem/Body/numCtrl/maxBtn");
  EXPECT_EQ(TextOf("Window_BuyItem/Body/numCtrl/numIpt/Text"), "3/3");
  TapAndWait("Window_BuyItem/Footer/BuyBtn");
  // Selling the last three closes the item's window and empties its cell, where the sale of two
  // left the window open with the new count.
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_ItemInfo));
  EXPECT_FALSE(IsShown(Cell(0) + "/Icon"));
  // Both sales together: 2 and 3 pieces at 800 each.
  EXPECT_EQ(Me().Count(kGold), gold + 4000);
}

TEST_F(Bag, AppraisesOneStoneThenAllAndShowsARefusal) {
  OpenBagWith({{kPlainRawStone, 3}, {2011, 2}, {2012, 1}, {kSilver, 1}});
  TapAndWait(Cell(0));
  TapAndWait(ActionButton("ToJianDingBtn"));
  // Only the three kinds of stone are listed here, at places 0 to 2; the silver is left out.
  EXPECT_FALSE(IsShown(Cell(3, "Window_JianDing") + "/Icon"));
  Snapshot("Window_JianDing");

  TapAndWait(Cell(0, "Window_JianDing"));
  Tap(ActionButton("ToJianDingBtn"));
  // Short enough to land while the appraisal still runs: the request must not go out before that
  // ends.
  Wait(0.6);
  Snapshot("Window_ItemInfo-appraising");
  EXPECT_TRUE(Server().Received<Actor_BagItemJianDing>().empty());
  DismissReward();
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_ItemInfo));
  EXPECT_EQ(Me().Count(kJade), 1);
  EXPECT_EQ(TextOf(Cell(0, "Window_JianDing") + "/Num"), "2");

  // Sets the gold to an exact amount, then waits until the running appraisal is no longer shown,
  // whether it was refused or carried out.
  const auto appraiseAll = [this](int64_t gold) {
    Me().SetCount(kGold, gold);
    TapAndWait("Window_JianDing/BtnOneKey");
    Confirm();
    ASSERT_TRUE(WaitUntil([this] { return !IsShown("Window_JianDing/OnJianDing"); }));
  };
  // Five stones are left (2, 2 and 1), and appraising them costs 25,000 in all. One gold less is
  // refused and leaves them in place for the second try, after which none remain.
  appraiseAll(24'999);
  EXPECT_EQ(LastTip(), "金币不足");
  appraiseAll(25'000);
  DismissReward();
  TapAndWait("Window_JianDing/BtnOneKey");
  EXPECT_EQ(LastTip(), "暂无需要鉴定的原石！");
}

}  // namespace
}  // namespace ZoHotfix

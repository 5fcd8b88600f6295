#include <gmock/gmock.h>

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "game_support/game_test.h"
#include "game_support/payment.h"
#include "proto/common/items.h"
#include "proto/game/activities.h"
#include "standin/features/battle.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr const char* kWindow = "Window_NationalDay";
constexpr const char* kOffersTab = "Window_NationalDay/Menu/WordActivity";
constexpr const char* kPacksTab = "Window_NationalDay/Menu/ChargeActivity";

// Where the stand-in's offers stand in its list.
constexpr int kLanternsForGold = 0;
constexpr int kBagsForRedDiamonds = 1;
constexpr int kEightOfEach = 2;

// An empty path names the row itself, without a trailing slash, so that IsShown and taps can
// address it.
std::string Row(int index, std::string_view path = "") {
  return Format("Window_NationalDay/ScrollView/Viewport/Content/{0}", index) +
         (path.empty() ? "" : "/" + std::string(path));
}

// Cells are numbered from 1, rows from 0.
std::string Cell(int row, int cell) {
  return Row(row, Format("List/{0}/Text", cell));
}

class HolidayExchange : public Testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LogIn();
  }

  // Through the button on the battle's right side.
  void OpenFromBattle() {
    MapHelper::EnterBattle(1);
    Wait(2);
    Me().State<Server::Battle>().quietUntil = 1e9;
    TapAndWait("Window_Game/MidRight/NationalDayActivity");
    ASSERT_TRUE(IsShown(kWindow));
  }

  int64_t Balance(int itemId) const { return BagComponent::Instance()->GetItemNumByItemId(itemId); }

  // What each shown cell of the row reads, hidden ones as "-".
  std::vector<std::string> Cells(int row) const {
    std::vector<std::string> texts;
    for (int cell = 1; cell <= 4; ++cell) {
      texts.push_back(IsShown(Row(row, Format("List/{0}", cell))) ? TextOf(Cell(row, cell)) : "-");
    }
    return texts;
  }

  // What the button reads, on grey where it can do nothing.
  std::string Label(int row) const {
    // The grey face has a text of its own, so the text has to be read from whichever face is
    // showing.
    const bool isGrey = IsShown(Row(row, "BtnExchange/Gray"));
    return (isGrey ? "grey " : "") +
           TextOf(Row(row, isGrey ? "BtnExchange/Gray/Text" : "BtnExchange/Text"));
  }

  void DismissRewards() {
    // The mask appears some time after the reward window opens, and a tap before that would have
    // nothing to hit.
    ASSERT_TRUE(WaitUntil([this] { return IsShown("Window_Get/Mask"); }));
    Wait(1);
    TapAndWait("Window_Get/Mask");
  }

  void ShowOffers() {
    TapAndWait(kOffersTab);
    // The offers come with the server's answer, so the rows are read only after a short wait.
    Wait(0.2);
  }
};

using testing::ElementsAre;

TEST_F(HolidayExchange, PacksAreListedAndOneIsBoughtAtTheCheckout) {
  OpenFromBattle();
  Snapshot("Window_NationalDay");
  EXPECT_TRUE(Find(kPacksTab).Get<Toggle>()->IsOn());
  EXPECT_EQ(TextOf(Row(0, "Title")), "<size=24><color=yellow>6元</color></size>\n");
  EXPECT_FALSE(IsShown(Row(0, "Title/Image")));
  EXPECT_EQ(Label(0), "￥6元");
  // Gold takes the first cell, 60,000 being shown as 6万, and pushes the items along by one. The
  // pack's two items then leave the fourth cell hidden.
  EXPECT_THAT(Cells(0), ElementsAre("6万", "2", "2", "-"));
  // Without gold the items begin in the first cell.
  EXPECT_THAT(Cells(1), ElementsAre("3", "3", "2", "1"));
  EXPECT_EQ(Label(1), "￥30元");

  const int64_t gold = Balance(ItemIdType::Gold);
  const int64_t lanterns = Balance(Server::kLantern);
  TapAndWait(Row(0, "BtnExchange"));
  ASSERT_TRUE(IsWindowOpen(WinEnum::Win_Pay));
  Testing::PayAtCheckout(*this);
  DismissRewards();
  EXPECT_EQ(Balance(ItemIdType::Gold), gold + 60'000);
  EXPECT_EQ(Balance(ItemIdType::Gold), Me().Count(Server::kGold));
  EXPECT_EQ(Balance(Server::kLantern), lanterns + 2);
  EXPECT_EQ(Label(0), "grey 今日已购买");
  Snapshot("Window_NationalDay-bought");
  // The daily limit holds for each pack by itself, so the other packs stay on sale.
  EXPECT_EQ(Label(1), "￥30元");
  TapAndWait(Row(0, "BtnExchange"));
  EXPECT_EQ(LastTip(), "今日已购买，明日再来哦！");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Pay));

  // With gold, only three of the last pack's four items find a cell.
  Down({0, -420});
  Move({0, -200});
  Move({0, 100});
  Up();
  Wait(1);
  Snapshot("Window_NationalDay-scrolled");
  EXPECT_THAT(Cells(3), ElementsAre("140万", "5", "8", "8"));
  EXPECT_EQ(Label(3), "￥128元");
}

TEST_F(HolidayExchange, PacksShowTheirPricesBeforeTheChargeDetails) {
  // The details must be gone before the window opens, since the rows are drawn from them. Without
  // them no pack counts as bought, so each keeps its price and can go to the checkout.
  ChargeComponent::Instance()->UserChargeDetails.reset();
  OpenWindow(WinEnum::Win_NationalDay);
  Wait(0.1);
  EXPECT_EQ(Label(0), "￥6元");
  TapAndWait(Row(0, "BtnExchange"));
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Pay));
}

TEST_F(HolidayExchange, ItemsAreExchangedForGoldAndRedDiamonds) {
  OpenFromBattle();
  ShowOffers();
  Snapshot("Window_NationalDay-offers");
  // Amounts in the titles are given in units of 10,000 with one decimal: 200,000 reads 20.0W and
  // 30,000 reads 3.0W.
  EXPECT_EQ(TextOf(Row(kLanternsForGold, "Title")),
            "<size=24><color=yellow>20.0W</color></size>\n金币");
  EXPECT_TRUE(IsShown(Row(kLanternsForGold, "Title/Image")));
  // The cells read owned over needed. Nine lanterns at three an exchange leave six, which is what
  // the checks after the exchange expect.
  EXPECT_THAT(Cells(kLanternsForGold), ElementsAre("9/3", "9/3", "-", "-"));
  EXPECT_EQ(TextOf(Row(kBagsForRedDiamonds, "Title")),
            "<size=24><color=yellow>3.0W</color></size>\n红钻");

  // Opening the window has already asked for both, so the counts are taken here and one exchange
  // may add just one request to each.
  const size_t asked = Server().Received<Actor_GetNationDayData>().size();
  const size_t bagsAsked = Server().Received<Actor_BagInfo>().size();
  const int64_t gold = Me().Count(Server::kGold);
  TapAndWait(Row(kLanternsForGold, "BtnExchange"));
  DismissRewards();
  EXPECT_EQ(Me().Count(Server::kGold), gold + 200'000);
  EXPECT_EQ(Balance(ItemIdType::Gold), Me().Count(Server::kGold));
  EXPECT_EQ(Balance(Server::kLantern), 6);
  EXPECT_EQ(Balance(Server::kLantern), Me().Count(Server::kLantern));
  EXPECT_EQ(Server().Received<Actor_GetNationDayData>().size(), asked + 1);
  EXPECT_EQ(Server().Received<Actor_BagInfo>().size(), bagsAsked + 1);
  EXPECT_THAT(Cells(kLanternsForGold), ElementsAre("6/3", "6/3", "-", "-"));

  const int64_t redDiamonds = Me().Count(Server::kRedDiamond);
  TapAndWait(Row(kBagsForRedDiamonds, "BtnExchange"));
  DismissRewards();
  EXPECT_EQ(Me().Count(Server::kRedDiamond), redDiamonds + 30'000);
  EXPECT_EQ(Balance(ItemIdType::RedJewel), Me().Count(Server::kRedDiamond));
  EXPECT_EQ(Balance(Server::kLuckyBag), Me().Count(Server::kLuckyBag));
}

TEST_F(HolidayExchange, AnOfferThatLacksAnItemIsNotSent) {
  OpenWindow(WinEnum::Win_NationalDay);
  Wait(0.1);
  ShowOffers();
  // The veteran has seven lucky bags of the eight.
  EXPECT_THAT(Cells(kEightOfEach), ElementsAre("9/8", "9/8", "8/8", "7/8"));
  EXPECT_EQ(Label(kEightOfEach), "grey 材料不足");
  TapAndWait(Row(kEightOfEach, "BtnExchange"));
  EXPECT_EQ(LastTip(), "材料不足，无法兑换哦");
  // The client itself stops the exchange, so no request may reach the server.
  EXPECT_TRUE(Server().Received<Actor_GetNationDayReward>().empty());

  // Exactly enough is enough.
  Me().SetCount(Server::kLuckyBag, 8);
  TapAndWait(kPacksTab);
  ShowOffers();
  EXPECT_EQ(Label(kEightOfEach), "兑换");
  const int64_t redDiamonds = Me().Count(Server::kRedDiamond);
  TapAndWait(Row(kEightOfEach, "BtnExchange"));
  DismissRewards();
  EXPECT_EQ(Me().Count(Server::kRedDiamond), redDiamonds + 200'000);
  EXPECT_EQ(Balance(ItemIdType::RedJewel), Me().Count(Server::kRedDiamond));
  // Eight of each were taken: 9 - 8 leaves one of the first two items, 8 - 8 none of the others.
  // One short is enough to grey the button again.
  EXPECT_THAT(Cells(kEightOfEach), ElementsAre("1/8", "1/8", "0/8", "0/8"));
  EXPECT_EQ(Label(kEightOfEach), "grey 材料不足");
}

TEST_F(HolidayExchange, TheServerRefusesWhatTheListNoLongerHas) {
  OpenWindow(WinEnum::Win_NationalDay);
  Wait(0.1);
  ShowOffers();
  // The list was drawn with nine lanterns and still believes in them, so the button works and the
  // request goes out. The refusal has to come from the server.
  Me().SetCount(Server::kLantern, 1);
  const int64_t gold = Me().Count(Server::kGold);
  TapAndWait(Row(kLanternsForGold, "BtnExchange"));
  EXPECT_EQ(LastTip(), "材料不足，无法兑换");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Get));
  EXPECT_EQ(Me().Count(Server::kGold), gold);
  // The offer also needs firecrackers, and a refused exchange must not take them either.
  EXPECT_EQ(Me().Count(Server::kFirecracker), 9);
  // A refusal does not reload the list, so the button keeps its old label.
  EXPECT_EQ(Label(kLanternsForGold), "兑换");
}

TEST_F(HolidayExchange, OffersThatArriveOnThePacksTabLeaveThePacks) {
  OpenWindow(WinEnum::Win_NationalDay);
  Wait(0.1);
  // The answer to the offers tab is held back until the packs are showing again, and is then
  // pushed by hand. Its single offer must not replace the four packs.
  Server().Withhold<Actor_GetNationDayData>();
  TapAndWait(kOffersTab);
  TapAndWait(kPacksTab);
  Server().Restore<Actor_GetNationDayData>();
  Me().Push(Actor_GetNationDayData{.CurrentNationalDayData = {{.NationDayDataId = 1}}});
  Wait(0.2);
  EXPECT_EQ(Find("Window_NationalDay/ScrollView").Get<ListView>()->Count(), 4);
  EXPECT_EQ(Label(3), "￥128元");
}

TEST_F(HolidayExchange, ReopensOnThePacksAndClosesToTheNextPopup) {
  OpenFromBattle();
  ShowOffers();
  TapAndWait("Window_NationalDay/BtnClose");
  EXPECT_FALSE(IsShown(kWindow));
  TapAndWait("Window_Game/MidRight/NationalDayActivity");
  // The window was closed on the offers, but it does not remember the tab.
  EXPECT_TRUE(Find(kPacksTab).Get<Toggle>()->IsOn());
  EXPECT_EQ(Label(0), "￥6元");

  NoviceComponent::Instance()->FirPoputUpQueue.push_back(WinEnum::Win_FirstCharge);
  // The battle is still running, yet closing this window does open the next queued popup.
  TapAndWait("Window_NationalDay/BtnClose");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_FirstCharge));
  EXPECT_TRUE(NoviceComponent::Instance()->FirPoputUpQueue.empty());
}

}  // namespace
}  // namespace ZoHotfix

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "battle/model/map_helper.h"
#include "engine/widgets/image.h"
#include "game_support/game_test.h"
#include "net/hotfix/gate.h"
#include "proto/game/activities.h"
#include "standin/catalogue/items.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

// It ends in a slash, so names are appended directly. kStart is built from it and must stay below
// it.
const std::string kWindow = "Window_BlindBox/";
const std::string kStart = kWindow + "StartBtn";
// In ChargeIds the free opening stands at index 0 with id 0. This good follows at index 1 for 20
// pearls, and the next id, 1382, at index 2 for 40.
constexpr int32_t kFirstBoughtOpening = 1381;

// The part brings its own slash: Box(3, "/UnOpen") gives "Window_BlindBox/List/3/UnOpen".
std::string Box(int number, std::string_view part = "") {
  return Format("{0}List/{1}{2}", kWindow, number, part);
}

class BlindBox : public Testing::GameTest {
 protected:
  void OpenFromHall() { TapAndWait("Window_Lobby/Activity/KaiXinMangHe/KaiXinMangHeBtn"); }

  float LuckFill() const { return Find(kWindow + "Bar").Get<Image>()->fillAmount; }
  // The price consists of an icon and a text, and both must be visible.
  bool ShowsPearlPrice() const { return IsShown(kStart + "/Image") && IsShown(kStart + "/Text"); }
  int64_t ClientPearls() const {
    return BagComponent::Instance()->GetItemNumByItemId(ItemIdType::Pearl);
  }

  // What the box should read, from what the stand-in granted while it was opened.
  std::string OpenBox(int number) {
    // The balances are taken before the tap, because the prize is worked out from what has grown
    // afterwards.
    const int64_t gold = Me().Count(Server::kGold);
    const int64_t redDiamonds = Me().Count(Server::kRedDiamond);
    std::map<int32_t, int64_t> cards;
    for (const int32_t card : {Server::kFrenzyCard, Server::kFreezeCard, Server::kLockCard}) {
      cards[card] = Me().Count(card);
    }
    TapAndWait(Box(number, "/UnOpen/Button"));
    EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Get));
    // The mask that takes the closing tap is not there when the window opens.
    Wait(1);
    TapAndWait("Window_Get/Mask");
    // The client's balances follow the stand-in's.
    for (const int32_t prize : {Server::kGold, Server::kRedDiamond, Server::kFrenzyCard,
                                Server::kFreezeCard, Server::kLockCard}) {
      EXPECT_EQ(BagComponent::Instance()->GetItemNumByItemId(prize), Me().Count(prize)) << prize;
    }
    // A card is looked for first, then red diamonds, then gold. The box follows the same order
    // when a prize has more than one part, as the next test's box 6 does with diamonds and cards.
    for (const auto& [card, before] : cards) {
      if (Me().Count(card) > before) {
        return BagComponent::Instance()->GetItemName(card) + ToText(Me().Count(card) - before) +
               "张";
      }
    }
    if (Me().Count(Server::kRedDiamond) > redDiamonds) {
      // The limit of kWan + 1 leaves exactly 10,000 written out, while 10,001 already becomes 1万.
      return "粉钻" + WholeWan(Me().Count(Server::kRedDiamond) - redDiamonds, kWan + 1);
    }
    return "能量" + WholeWan(Me().Count(Server::kGold) - gold, kWan + 1);
  }

  void BuyOpening(int64_t pearls) {
    const int64_t before = Me().Count(Server::kPearl);
    TapAndWait(kStart);
    // The leading bracket, which ends a colour tag, pins the start of the number, so a price of 20
    // would not match 120.
    EXPECT_THAT(DialogText(), HasSubstr(Format(">{0}宝珠", pearls)));
    Confirm();
    Wait(0.3);
    EXPECT_EQ(before - Me().Count(Server::kPearl), pearls);
    EXPECT_EQ(ClientPearls(), Me().Count(Server::kPearl));
  }

  void Push(const Actor_GetBlindBoxData& data) {
    Me().Push(data);
    Wait(0.1);
  }
};

TEST_F(BlindBox, ADayOfSixOpeningsIsPlayedThroughToTheLimit) {
  LogIn();
  EXPECT_FALSE(Logged("无法加载:48"));
  OpenFromHall();
  ASSERT_TRUE(IsWindowOpen(WinEnum::Win_BlindBox));
  Snapshot("Window_BlindBox");
  EXPECT_EQ(LastTip(), "当前可开启1次盲盒");
  // The counter reads used over available openings, with the day's limit in brackets: 0/1 for the
  // free one, 1/2 after one is used and another bought.
  EXPECT_EQ(TextOf(kWindow + "TodayOpenCount"),
            "今日盲盒开启次数：<color=#FFE222>0/1(每日开启6次)</color>");
  EXPECT_EQ(TextOf(kStart + "/Value"), "首次开启免费");
  EXPECT_FALSE(ShowsPearlPrice());
  EXPECT_EQ(LuckFill(), 0);
  TapAndWait(kStart);
  EXPECT_EQ(LastTip(), "请先从上方盲盒中选择一个");
  EXPECT_EQ(DialogText(), "");

  // The free opening.
  const std::string first = OpenBox(3);
  EXPECT_FALSE(IsShown(Box(3, "/UnOpen")));
  EXPECT_EQ(TextOf(Box(3, "/HasOpen/Image/Text")), first);
  EXPECT_TRUE(Find(Box(3, "/HasOpen/Image/ItemImage")).Get<Image>()->sprite);
  // The fill is not proportional to the openings used: one gives 0.02, three 0.41, four 0.61, five
  // 0.8 and six 1.
  EXPECT_FLOAT_EQ(LuckFill(), 0.02f);
  EXPECT_EQ(TextOf(kStart + "/Value"), "20");
  EXPECT_TRUE(ShowsPearlPrice());

  // Nothing is left to open until an opening is bought.
  TapAndWait(Box(5, "/UnOpen/Button"));
  EXPECT_EQ(LastTip(), "没有可用的开启次数，请先购买");
  EXPECT_TRUE(IsShown(Box(5, "/UnOpen")));
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Get));

  BuyOpening(20);
  EXPECT_EQ(LastTip(), "当前可开启1次盲盒");
  EXPECT_EQ(TextOf(kWindow + "TodayOpenCount"),
            "今日盲盒开启次数：<color=#FFE222>1/2(每日开启6次)</color>");
  // The label already prices the opening after the bought one, while the button would buy the
  // bought one again, which the stand-in refuses.
  EXPECT_EQ(TextOf(kStart + "/Value"), "40");
  TapAndWait(kStart);
  EXPECT_THAT(DialogText(), HasSubstr(">20宝珠"));
  Confirm();
  Wait(0.2);
  EXPECT_EQ(LastTip(), "已达到购买上限");
  Decline();

  // Closed with a bought opening unused, the window opens again where it was.
  TapAndWait(kWindow + "CloseBtn");
  OpenFromHall();
  EXPECT_EQ(LastTip(), "当前可开启1次盲盒");
  EXPECT_EQ(TextOf(kWindow + "TodayOpenCount"),
            "今日盲盒开启次数：<color=#FFE222>1/2(每日开启6次)</color>");
  EXPECT_EQ(TextOf(Box(3, "/HasOpen/Image/Text")), first);

  const std::string second = OpenBox(5);
  EXPECT_EQ(TextOf(Box(5, "/HasOpen/Image/Text")), second);
  EXPECT_EQ(TextOf(Box(3, "/HasOpen/Image/Text")), first);
  Snapshot("Window_BlindBox-opened");

  // The third to the sixth opening, each at a price of its own.
  struct Opening {
    int64_t pearls;
    int box;
    float fill;
  };
  // Each opening is bought and used before the next, with the price rising by 20 from 40 to 100.
  // Boxes 2 and 7 are left out, so that the reopened window has both kinds to show.
  for (const Opening& opening :
       {Opening{40, 1, 0.41f}, {60, 4, 0.61f}, {80, 6, 0.8f}, {100, 8, 1}}) {
    BuyOpening(opening.pearls);
    const std::string shown = OpenBox(opening.box);
    EXPECT_EQ(TextOf(Box(opening.box, "/HasOpen/Image/Text")), shown) << opening.box;
    EXPECT_FLOAT_EQ(LuckFill(), opening.fill) << opening.box;
  }
  EXPECT_EQ(TextOf(kWindow + "TodayOpenCount"),
            "今日盲盒开启次数：<color=#FFE222>6/6(每日开启6次)</color>");
  EXPECT_EQ(TextOf(kStart + "/Value"), "今日已达上限");
  EXPECT_FALSE(ShowsPearlPrice());
  TapAndWait(kStart);
  EXPECT_EQ(LastTip(), "今日购买已达上限，请明日再来");
  EXPECT_EQ(DialogText(), "");
  TapAndWait(kWindow + "Box1");
  EXPECT_EQ(LastTip(), "幸运值达到4时通过邮件发放海量奖励");
  TapAndWait(kWindow + "Box2");
  EXPECT_EQ(LastTip(), "幸运值达到6时通过邮件发放豪华大奖");
  Snapshot("Window_BlindBox-limit");

  // An opened box cannot be tapped, and the stand-in refuses it anyway.
  Send(Actor_GetBlindBoxReward{.Pos = 3});
  Wait(0.2);
  EXPECT_EQ(LastTip(), "这个盲盒已经开启过了");

  // Closed and opened again, the day stands as it was.
  TapAndWait(kWindow + "CloseBtn");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_BlindBox));
  OpenFromHall();
  // Boxes 3, 5, 1, 4, 6 and 8 were opened, so only 2 and 7 of the eight may still be closed.
  for (int number = 1; number <= 8; ++number) {
    EXPECT_EQ(IsShown(Box(number, "/HasOpen")), number != 2 && number != 7) << number;
    EXPECT_EQ(IsShown(Box(number, "/UnOpen")), number == 2 || number == 7) << number;
  }
  EXPECT_EQ(TextOf(Box(3, "/HasOpen/Image/Text")), first);
  EXPECT_EQ(TextOf(kStart + "/Value"), "今日已达上限");
  EXPECT_EQ(ClientPearls(), Me().Count(Server::kPearl));
  Wait(3);
  Snapshot("Window_BlindBox-reopened");

  // The luck of 4 and of 6 each brought a letter.
  TapAndWait(kWindow + "CloseBtn");
  TapAndWait("Window_Lobby/Activity/YouJian/YouJianBtn");
  // Two of the four unread letters come from the luck rewards.
  EXPECT_EQ(LastTip(), "你有4封未读邮件");
}

TEST_F(BlindBox, ShowsWhatABoxHeldAndCountsOnlyOpeningsThatExist) {
  LogIn();
  OpenFromHall();

  // Both openings are used, so the label prices the good at index 2, which costs 40. The last
  // entry's position, 9, lies beyond the eight boxes and must do no harm.
  Push({.TotalCount = 2,
        .HasUseCount = 2,
        .ChargeIds = {0, kFirstBoughtOpening, kFirstBoughtOpening + 1},
        .BlindBoxDatas = {
            {.Gold = 10'000, .Pos = 1},
            {.Gold = 10'001, .Pos = 2},
            {.RedDiamond = 25'000, .Pos = 4},
            {.RedDiamond = 5'000, .ItemId = Server::kFrenzyCard, .ItemNum = 3, .Pos = 6},
            {.Gold = 500, .Pos = 9}}});
  const std::string frenzy = BagComponent::Instance()->GetItemName(Server::kFrenzyCard);
  // Amounts above 10,000 are cut to whole 万, not rounded: 25,000 reads 2万.
  for (const auto& [box, text] : {std::pair{1, "能量10000"}, {2, "能量1万"}, {4, "粉钻2万"}}) {
    EXPECT_EQ(TextOf(Box(box, "/HasOpen/Image/Text")), text) << box;
  }
  EXPECT_EQ(TextOf(Box(6, "/HasOpen/Image/Text")), frenzy + "3张");
  EXPECT_TRUE(IsShown(Box(8, "/UnOpen")));
  EXPECT_EQ(TextOf(kStart + "/Value"), "40");
  Wait(3);
  Snapshot("Window_BlindBox-contents");

  // A good that the catalogue lacks leaves the label as it was and is not offered.
  Push({.TotalCount = 1, .HasUseCount = 1, .ChargeIds = {0, 99'999}});
  EXPECT_EQ(TextOf(kStart + "/Value"), "40");
  TapAndWait(kStart);
  EXPECT_EQ(LastTip(), "商品订单不存在");
  EXPECT_EQ(DialogText(), "");

  // Whatever the counts say, no opening past the day's goods is priced or bought.
  struct Case {
    int32_t total;
    int32_t used;
    std::vector<int32_t> chargeIds;
  };
  // The label goes by the total and the button by the used count, each taken as an index into the
  // goods. With a total of 2 and three goods the label still reads 40, yet the 5 used openings
  // point past the list, so nothing is sold. A total of 3 with two goods, or of 0 with none,
  // already puts the label at the limit.
  for (const Case& day :
       {Case{3, 2, {0, kFirstBoughtOpening}}, Case{2, 5, {0, 1381, 1382}}, Case{0, 0, {}}}) {
    Push({.TotalCount = day.total, .HasUseCount = day.used, .ChargeIds = day.chargeIds});
    EXPECT_EQ(TextOf(kStart + "/Value"),
              day.total >= std::ssize(day.chargeIds) ? "今日已达上限" : "40")
        << day.total << " " << day.used;
    TapAndWait(kStart);
    EXPECT_EQ(LastTip(), "今日购买已达上限，请明日再来") << day.total << " " << day.used;
    EXPECT_EQ(DialogText(), "");
  }
  // The indexes past the list must not have raised an exception either.
  EXPECT_TRUE(TakeExceptions().empty());

  // A count beyond the sixth opening falls back to an empty bar rather than a full one.
  for (const auto& [used, fill] : {std::pair{0, 0.0f}, {4, 0.61f}, {6, 1.0f}, {7, 0.0f}}) {
    Push({.TotalCount = 6, .HasUseCount = used, .ChargeIds = {0, 1, 2, 3, 4, 5}});
    EXPECT_FLOAT_EQ(LuckFill(), fill) << used;
  }
}

TEST_F(BlindBox, TheCountLeftIsToldOnlyWhileTheWindowIsOpen) {
  LogIn();
  OpenFromHall();
  TapAndWait(kWindow + "CloseBtn");
  Push({.TotalCount = 3, .HasUseCount = 1, .ChargeIds = {0, 1381, 1382}});
  // The pushed state leaves 3 - 1 = 2 openings, which would be told if the window were open.
  EXPECT_NE(LastTip(), "当前可开启2次盲盒");
  // The window still took the state, which the next opening asks for again.
  OpenFromHall();
  EXPECT_EQ(LastTip(), "当前可开启1次盲盒");
}

TEST_F(BlindBox, CountsAtTheEndsOfTheirRangeAreToldWithoutOverflow) {
  LogIn();
  OpenFromHall();
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  // The difference is 2147483647 + 2147483648 = 4294967295, too large for 32 bits, so it has to be
  // taken in a wider type. The reversed pair below gives a negative count, and there the window
  // only has to stay usable.
  Push({.TotalCount = kMost, .HasUseCount = kLeast});
  EXPECT_EQ(LastTip(), "当前可开启4294967295次盲盒");
  Push({.TotalCount = kLeast, .HasUseCount = kMost});
  EXPECT_TRUE(IsShown(kStart));
}

TEST_F(BlindBox, ClosingInTheLobbyOpensTheNextQueuedPopupButNotInBattle) {
  LogIn();
  // Closing the window takes the next entry from this queue and opens it.
  NoviceComponent::Instance()->FirPoputUpQueue.push_back(WinEnum::Win_Task);
  OpenFromHall();
  TapAndWait(kWindow + "CloseBtn");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Task));
  EXPECT_TRUE(NoviceComponent::Instance()->FirPoputUpQueue.empty());
  CloseWindow(WinEnum::Win_Task);

  // The same entry is queued again, but in battle the close must leave it in the queue, to the end
  // of the test.
  NoviceComponent::Instance()->FirPoputUpQueue.push_back(WinEnum::Win_Task);
  MapHelper::EnterBattle(1);
  Wait(2);
  TapAndWait("MidRight/HuanLeDuoBao/HuanLeDuoBaoBtn");
  ASSERT_TRUE(IsWindowOpen(WinEnum::Win_BlindBox));
  EXPECT_EQ(TextOf(kStart + "/Value"), "首次开启免费");
  TapAndWait(kWindow + "CloseBtn");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Task));
  EXPECT_EQ(NoviceComponent::Instance()->FirPoputUpQueue.size(), 1);
}

}  // namespace
}  // namespace ZoHotfix

/*
 * Plays the treasure draw window: periods are joined through their rows, drawn by moving the
 * server's clock, and followed through the history to the letters that bring prize or refund. The
 * tests also change the server's periods directly, which the open window does not notice until it
 * is opened again, a join is answered or data is pushed. Balances are checked in the client's bag
 * as well as on the server. The fixture logs in beforehand, so that each test starts in the lobby
 * with the window still to be opened.
 */
#include <gmock/gmock.h>

#include "account/model/bag_component.h"
#include "activities/model/novice_component.h"
#include "core/text/format.h"
#include "game_support/game_test.h"
#include "proto/game/activities.h"
#include "standin/features/treasure_loot.h"
#include "ui/services/pictures.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

const std::string kWindow = "Window_TreasureLoot/";
// Built from kWindow, which therefore has to stay defined above it: strings in one source file are
// initialised in the order they are written.
const std::string kDetail = kWindow + "LootInfoPanel/";
const std::string kHistory = kWindow + "HistoryPanel/";

// The stand-in's kinds of period, in the order of the list.
enum Kind : size_t { kFree, kGoldForGold, kGoldForCards, kRedForRed };

class TreasureLoot : public Testing::GameTest {
 protected:
  // The base class has to be set up before the login. The window is not opened here, so a test can
  // still change the periods before it does so.
  void SetUp() override {
    GameTest::SetUp();
    LogIn();
    Loot().isQuiet = true;
  }

  Server::TreasureLoot& Loot() { return Server().State<Server::TreasureLoot>(); }
  // A Kind is an index into the server's periods and is also passed to Row, so the enum, the
  // periods and the rows have to keep the same order.
  Server::LootPeriod& Period(Kind kind) { return Loot().periods.at(kind); }

  void Open() { TapAndWait("Window_Lobby/Activity/Games/TreasureLoot/Button"); }
  // Makes the window fetch the periods again after a test has changed them on the server.
  void Reopen() {
    TapAndWait(kWindow + "CloseBtn");
    ASSERT_FALSE(IsWindowOpen(WinEnum::Win_TreasureLoot));
    Open();
  }

  static std::string Row(size_t index, const std::string& child) {
    return Format("{0}ScrollView/Viewport/Content/{1}/{2}", kWindow, index, child);
  }
  static std::string HistoryRow(size_t index, const std::string& child) {
    return Format("{0}ScrollView/Viewport/Content/{1}/{2}", kHistory, index, child);
  }

  // Joins through the row's button, and returns the number handed out.
  std::string Join(Kind kind) {
    // Has to be read before the tap, because joining hands this number out and a later call would
    // no longer give it.
    const std::string code = Period(kind).NextCode();
    TapAndWait(Row(kind, "BtnGet"));
    EXPECT_EQ(LastTip(), "参与成功，您的号码为" + code);
    return code;
  }

  // Leaves room for `free` more entries.
  void FillUpTo(Kind kind, int free) {
    Server::LootPeriod& period = Period(kind);
    // Counts the entries already there: with 60 places, 2 entries and 1 to be left free, 57 are
    // added. The cast keeps the subtraction in signed numbers.
    period.AddPilots(Loot().luck, period.cap - free - static_cast<int>(period.entries.size()));
  }

  void ExpectBalancesAsTheServers() {
    for (const int32_t item : {Server::kGold, Server::kRedDiamond}) {
      EXPECT_EQ(BagComponent::Instance()->GetItemNumByItemId(item), Me().Count(item)) << item;
    }
  }

  // Opens the letter in the open mailbox, and collects what it holds.
  void CollectLetter(const std::string& title) {
    // Searches the first six rows. The name has to end in the title, which allows for other text
    // before it.
    for (int row = 0; row < 6; ++row) {
      const std::string path = Format("Window_Email/ScrollView/Viewport/Content/{0}", row);
      if (IsShown(path + "/TextName") && TextOf(path + "/TextName").ends_with(title)) {
        TapAndWait(path);
        // Closing the letter is what brings up the window with the items received. It is waited
        // for, and its mask is tapped to put it away, so that the next letter can be reached.
        TapAndWait("Window_Email/MailDetails/BtnClose");
        ASSERT_TRUE(WaitUntil([this] { return IsShown("Window_Get/Mask"); }));
        Tap("Window_Get/Mask");
        return;
      }
    }
    // Reached when no row matched. The failure is recorded and the test goes on to its balance
    // checks.
    ADD_FAILURE() << "no letter " << title;
  }

  template <class Message>
  void Push(const Message& message) {
    // The message is sent to the client without a request; the wait lets the window fill before it
    // is read.
    Me().Push(message);
    Wait(0.1);
  }
};

TEST_F(TreasureLoot, JoiningAPaidPeriodCostsItsPriceAndShowsTheOwnNumbers) {
  const int64_t gold = Me().Count(Server::kGold);
  Snapshot("Window_TreasureLoot-hall");
  Open();
  Snapshot("Window_TreasureLoot");
  const int32_t dayId = Period(kGoldForGold).dayId;
  EXPECT_EQ(TextOf(Row(kGoldForGold, "Title")), Format("[第{0}期]奖品：50万金币", dayId));
  EXPECT_EQ(TextOf(Row(kGoldForGold, "BtnGet/Text")), "10000");
  // DateText takes a distance from now in seconds, so the present is subtracted from the draw's
  // time to get the text for that moment.
  EXPECT_EQ(TextOf(Row(kGoldForGold, "Description")),
            "开奖时间：\n" + Server().DateText(Period(kGoldForGold).drawDate - Server().Date()));
  EXPECT_FALSE(IsShown(Row(kGoldForGold, "HasJoinCount")));

  // Nothing to look up in a period without own numbers.
  TapAndWait(Row(kGoldForGold, "Title"));
  EXPECT_FALSE(IsShown(kWindow + "LootInfoPanel"));

  const std::string first = Join(kGoldForGold);
  const std::string second = Join(kGoldForGold);
  // Two entries at 10,000 each.
  EXPECT_EQ(Me().Count(Server::kGold), gold - 20'000);
  ExpectBalancesAsTheServers();
  EXPECT_EQ(TextOf(Row(kGoldForGold, "HasJoinCount/Text")), "已参与<color=yellow> 2 </color>次");
  // Other players' entries count too, so the number comes from the server's period and is not
  // simply 2.
  EXPECT_EQ(TextOf(Row(kGoldForGold, "PeopleCount")),
            Format("{0}/60", Period(kGoldForGold).entries.size()));

  TapAndWait(Row(kGoldForGold, "Title"));
  ASSERT_TRUE(IsShown(kWindow + "LootInfoPanel"));
  Snapshot("Window_TreasureLoot-detail");
  // The own numbers stand in the order of joining, parted by a space.
  EXPECT_EQ(TextOf(kDetail + "Code"), first + " " + second);
  EXPECT_EQ(TextOf(kDetail + "Head/title/txtTitle"), Format("[第{0}期]奖品：50万金币", dayId));
  EXPECT_EQ(TextOf(kDetail + "Body/ItemInfo/Name"), "50万金币");
  TapAndWait(kDetail + "CloseButton");
  EXPECT_FALSE(IsShown(kWindow + "LootInfoPanel"));

  TapAndWait(kWindow + "RuleButton");
  Snapshot("Window_TreasureLoot-rules");
  EXPECT_THAT(TextOf(kWindow + "RulePanel/Rules/Viewport/Content/Text"), HasSubstr("流局"));
  TapAndWait(kWindow + "RulePanel/Head/btnClose");
  EXPECT_FALSE(IsShown(kWindow + "RulePanel"));
}

TEST_F(TreasureLoot, AFreePeriodIsJoinedOnceAndAFullPeriodWaitsForItsDraw) {
  const int64_t gold = Me().Count(Server::kGold);
  Open();
  EXPECT_EQ(TextOf(Row(kFree, "BtnGet/Text")), "免费");
  // The free period shows neither a count of people nor a price icon.
  EXPECT_EQ(TextOf(Row(kFree, "PeopleCount")), "");
  EXPECT_FALSE(IsShown(Row(kFree, "BtnGet/Icon")));
  Join(kFree);
  // One entry is enough to swap the button for the waiting mark here, while a paid period keeps
  // its button until it is full.
  EXPECT_TRUE(IsShown(Row(kFree, "WaitOpen")));
  EXPECT_FALSE(IsShown(Row(kFree, "BtnGet")));
  EXPECT_EQ(TextOf(Row(kFree, "HasJoinCount/Text")), "已参与<color=yellow> 1 </color>次");

  // One place is left, so the row reads 59/60 and can still be joined; the player's own entry then
  // fills it.
  FillUpTo(kGoldForGold, 1);
  Reopen();
  EXPECT_TRUE(IsShown(Row(kFree, "WaitOpen")));
  EXPECT_EQ(TextOf(Row(kGoldForGold, "PeopleCount")), "59/60");
  EXPECT_TRUE(IsShown(Row(kGoldForGold, "BtnGet")));
  Join(kGoldForGold);
  EXPECT_EQ(TextOf(Row(kGoldForGold, "PeopleCount")), "60/60");
  EXPECT_TRUE(IsShown(Row(kGoldForGold, "WaitOpen")));
  EXPECT_FALSE(IsShown(Row(kGoldForGold, "BtnGet")));

  // The last place goes to somebody else while the list shows it free.
  FillUpTo(kGoldForCards, 1);
  Reopen();
  // Not followed by Reopen on purpose: the row still offers its button while the server is already
  // full. The refused join is what brings the row to 30/30.
  FillUpTo(kGoldForCards, 0);
  TapAndWait(Row(kGoldForCards, "BtnGet"));
  EXPECT_EQ(LastTip(), "本期参与人数已满，请等待开奖");
  EXPECT_TRUE(IsShown(Row(kGoldForCards, "WaitOpen")));
  EXPECT_EQ(TextOf(Row(kGoldForCards, "PeopleCount")), "30/30");
  // The one paid entry is all that was charged; the free entry and the refused one cost nothing.
  EXPECT_EQ(Me().Count(Server::kGold), gold - 10'000);
  ExpectBalancesAsTheServers();
  Snapshot("Window_TreasureLoot-joined");
}

TEST_F(TreasureLoot, TheHistoryShowsTheDrawnAndTheCalledOffAndThePrizeComesByMail) {
  const int64_t gold = Me().Count(Server::kGold);
  const int64_t redDiamonds = Me().Count(Server::kRedDiamond);
  // A period of two places, both the player's, has to fall to the player.
  Server::LootPeriod& sure = Period(kGoldForGold);
  sure.entries.clear();
  sure.cap = 2;
  // Copied now, because the draw puts a new period with another number in this place, and the
  // history is checked against the old one.
  const int32_t sureDay = sure.dayId;
  const std::time_t lastDraw = Period(kRedForRed).drawDate;
  Open();
  const std::string first = Join(kGoldForGold);
  const std::string second = Join(kGoldForGold);
  // The one entry does not fill this period, so the draw calls it off and the price has to come
  // back by mail.
  const std::string refunded = Join(kRedForRed);
  EXPECT_EQ(Me().Count(Server::kRedDiamond), redDiamonds - 1'000);

  // One second past the draw of kRedForRed makes that period due, and the one for gold with it.
  Server().SetDate(lastDraw + 1);
  Wait(1.5);
  // The draw pushes the new periods into the open window.
  EXPECT_EQ(TextOf(Row(kGoldForGold, "Title")),
            Format("[第{0}期]奖品：50万金币", Period(kGoldForGold).dayId));
  EXPECT_FALSE(IsShown(Row(kGoldForGold, "HasJoinCount")));

  TapAndWait(kWindow + "HistoryButton");
  ASSERT_TRUE(IsShown(kWindow + "HistoryPanel"));
  Snapshot("Window_TreasureLoot-history");
  // The period that was called off counts neither as a success nor towards the totals.
  EXPECT_EQ(TextOf(kHistory + "Head/Info/SuccessCount"), "1次");
  EXPECT_EQ(TextOf(kHistory + "Head/Info/TotalSuccessGold"), "500000");
  EXPECT_EQ(TextOf(kHistory + "Head/Info/TotalSuccessRedDiamond"), "0");

  // The newest first: the red diamonds' period was drawn after the others of its time.
  const auto calledOff = [](const char* label) {
    return std::string(label) + "<color=red>人数不足，已流局</color>";
  };
  EXPECT_EQ(TextOf(HistoryRow(0, "State")), calledOff("夺宝状态："));
  EXPECT_EQ(TextOf(HistoryRow(0, "Code")), calledOff("幸运号码："));
  EXPECT_EQ(TextOf(HistoryRow(0, "Name")), calledOff("幸运机长："));
  EXPECT_EQ(TextOf(HistoryRow(0, "MyCode")), "我的号码：<color=yellow>" + refunded + "</color>");
  EXPECT_FALSE(IsShown(HistoryRow(0, "Tips")));

  const std::string won = HistoryRow(2, "");  // ends in "/"
  EXPECT_EQ(TextOf(won + "Title"), Format("[第{0}期]奖品：50万金币", sureDay));
  EXPECT_EQ(TextOf(won + "State"), "夺宝状态：<color=lime>开奖成功</color>");
  // The player holds both places, so either number may be the one drawn.
  EXPECT_THAT(TextOf(won + "Code"), testing::AnyOf("幸运号码：<color=lime>" + first + "</color>",
                                                   "幸运号码：<color=lime>" + second + "</color>"));
  EXPECT_EQ(TextOf(won + "Name"), "幸运机长：<color=lime>" + Me().profile.NickName + "</color>");
  EXPECT_EQ(TextOf(won + "People"), "参与人次：2 / 2");
  EXPECT_EQ(TextOf(won + "MyCode"), "我的号码：<color=yellow>" + first + " " + second + "</color>");
  EXPECT_TRUE(IsShown(won + "Tips"));
  // A period the player took no part in is listed as well, with a notice in place of the numbers.
  EXPECT_EQ(TextOf(HistoryRow(3, "MyCode")), "我的号码：<color=yellow>未参与</color>");

  TapAndWait(kHistory + "Head/btnClose");
  TapAndWait(kWindow + "MailButton");
  ASSERT_TRUE(IsWindowOpen(WinEnum::Win_Email));
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_TreasureLoot));
  Snapshot("Window_TreasureLoot-mail");
  CollectLetter("欢乐夺宝中奖通知");
  CollectLetter("欢乐夺宝流局退还");
  // Two entries paid and one prize won. Below, the refund brings the red diamonds back to exactly
  // where they began.
  EXPECT_EQ(Me().Count(Server::kGold), gold - 20'000 + 500'000);
  EXPECT_EQ(Me().Count(Server::kRedDiamond), redDiamonds);
  // Gives the client's bag time to catch up with what the letters paid out.
  Wait(3);
  ExpectBalancesAsTheServers();
}

TEST_F(TreasureLoot, PrizeAmountsAndPicturesFollowTheirSize) {
  struct Case {
    int32_t itemId;
    int32_t amount;
    const char* shown;
    const char* picture;
    const char* tips;
  };
  // The amounts lie at the limits. 100,000 is still written out, while 100,001 is cut down to 10万,
  // one 万 being 10,000. The pictures change just above a limit: 5,000,000 of item 2 has z4, and
  // 5,000,001 has z5. The tips follow the item and not the amount.
  const Case cases[] = {
      {1, 100'000, "100000", "j1", "Tips1"},  {1, 100'001, "10万", "j2", "Tips1"},
      {1, 1'000'001, "100万", "j4", "Tips1"}, {1, 5'000'001, "500万", "j5", "Tips1"},
      {2, 1'000'000, "100万", "z3", "Tips2"}, {2, 5'000'000, "500万", "z4", "Tips2"},
      {2, 5'000'001, "500万", "z5", "Tips2"}, {3050, 200'000, "20万", "3050", "Tips0"},
  };
  Open();
  for (const Case& prize : cases) {
    const std::string name = Format("{0} {1}", prize.itemId, prize.amount);
    // The pushed list replaces the server's four periods by this one. It needs own numbers, since
    // tapping the title opens no details without them.
    Push(Actor_TreasureLootData{.TreasureLootDatas = {{.EnrollRequireItemId = 2,
                                                       .EnrollRequireItemNum = 100'001,
                                                       .RewardItemId = prize.itemId,
                                                       .RewardItemNum = prize.amount,
                                                       .PeoPleMax = 100,
                                                       .DayJoinPeopleCount = 99,
                                                       .LootDayId = 7,
                                                       .SelfCodes = {"1001", "1002"}}}});
    EXPECT_EQ(TextOf(Row(0, "Icon/Image/Text")), prize.shown) << name;
    const Ref<Sprite> picture = *prize.picture
                                    ? PictureOf(std::string("Prefabs/Items/") + prize.picture)
                                    : ItemPicture(prize.itemId);
    // Without this check, two missing pictures would compare as equal below.
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(Find(Row(0, "Icon/ItemImage")).Get<Image>()->sprite, picture) << name;
    // Exactly one of the three tips may be shown, so the other two are checked to be hidden.
    for (const char* tips : {"Tips0", "Tips1", "Tips2"}) {
      EXPECT_EQ(IsShown(Row(0, tips)), std::string_view(tips) == prize.tips) << name;
    }
    TapAndWait(Row(0, "Title"));
    EXPECT_EQ(Find(kDetail + "Body/ItemInfo/itemIcon").Get<Image>()->sprite, picture) << name;
    EXPECT_EQ(TextOf(kDetail + "Code"), "1001 1002");
    // Closed so that the next prize has to fill the panel on a new opening.
    TapAndWait(kDetail + "Head/btnClose");
  }
  // The price is shortened by the same rule as the prize: 100,001 reads 10万.
  EXPECT_EQ(TextOf(Row(0, "BtnGet/Text")), "10万");
  EXPECT_EQ(TextOf(Row(0, "PeopleCount")), "99/100");
  EXPECT_FALSE(IsShown(Row(1, "Title")));
  Snapshot("Window_TreasureLoot-pushed");
  // An empty list has to clear the last row as well.
  Push(Actor_TreasureLootData{});
  EXPECT_FALSE(IsShown(Row(0, "Title")));
}

TEST_F(TreasureLoot, ClosingOpensTheNextFirstPopupAndReopeningStartsWithThePanelsHidden) {
  Open();
  // Closing the window takes the next entry off this queue and opens it.
  NoviceComponent::Instance()->FirPoputUpQueue.push_back(WinEnum::Win_Task);
  TapAndWait(kWindow + "CloseBtn");
  EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Task));
  EXPECT_TRUE(NoviceComponent::Instance()->FirPoputUpQueue.empty());
  TapAndWait("Window_Task/BtnClose");

  // An answer that comes after the window has closed fills it all the same.
  Push(Actor_TreasureLootHistoryData{.SuccessCount = 3});
  // The text can be read by its path although the window is closed.
  EXPECT_EQ(TextOf(kHistory + "Head/Info/SuccessCount"), "3次");
  Open();
  EXPECT_FALSE(IsShown(kWindow + "HistoryPanel"));
  EXPECT_TRUE(IsShown(Row(kFree, "Title")));
  TapAndWait(kWindow + "CloseBtn");
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_TreasureLoot));
  // The queue is empty by now, so this time closing opens nothing.
  EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Task));
}

}  // namespace
}  // namespace ZoHotfix

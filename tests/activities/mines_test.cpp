/*
 * Plays the mine window from the player's side: mines are bought and sold by tapping, or their
 * data is pushed from the server, and the outcome is read back from the window's texts. The checks
 * compare places that have to agree: the tiles in sight, the numbers stored in the preferences,
 * and the gold held by client and server. Each test logs in and enters the window first, since the
 * helpers look up paths inside it and the storage key needs the user's id.
 */
#include <gmock/gmock.h>

#include "account/model/user_component.h"
#include "core/text/format.h"
#include "core/text/json_helper.h"
#include "engine/storage/preferences.h"
#include "engine/widgets/list_view.h"
#include "game_support/game_test.h"
#include "proto/game/activities.h"
#include "standin/catalogue/items.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

// Ends in a slash so that child paths can be appended; a check on the window itself has to spell
// its name without it.
const std::string kWindow = "Window_Kuang/";

class Mines : public Testing::GameTest {
 protected:
  void Enter() { TapAndWait("Window_Lobby/Activity/Games/Kuang/Button"); }
  void Leave() { TapAndWait(kWindow + "BtnClose"); }
  void Buy() { TapAndWait(kWindow + "BtnGet"); }

  std::string Reads(const std::string& path) const { return TextOf(kWindow + path); }

  // Rows count from 0 but slots from 1, so the first tile is Tile(0, 1), ending in
  // "Content/0/Item1".
  static std::string Tile(int row, int slot) {
    return Format("{0}ScrollView_Item/Viewport/Content/{1}/Item{2}", kWindow, row, slot);
  }

  // The count the list reports, which can be larger than the number of row objects present under
  // Content.
  int Rows() const { return Find(kWindow + "ScrollView_Item").Get<ListView>()->Count(); }

  // The numbers on the tiles in sight, in order.
  std::vector<int> ShownSerials() const {
    std::vector<int> serials;
    // A row can be counted by the list and still have no object, so its presence is tested before
    // its tiles are asked for. Within a row the first hidden slot ends the reading.
    for (int row = 0;
         row < Rows() && Find(kWindow + "ScrollView_Item/Viewport/Content").TryFind(ToText(row));
         ++row) {
      for (int slot = 1; slot <= 4 && IsShown(Tile(row, slot)); ++slot) {
        const std::string text = TextOf(Tile(row, slot) + "/Text");
        EXPECT_THAT(text, testing::MatchesRegex("编号:[0-9]{4}"));
        // Both size() and substr count bytes, so the multi-byte label is cut off whole and
        // "编号:4821" leaves "4821".
        serials.push_back(std::stoi(text.substr(std::string("编号:").size())));
      }
    }
    return serials;
  }

  // Looks at all four slots instead of stopping at the first hidden one, so a tile after a gap
  // would be counted too.
  int TilesInRow(int row) const {
    int shown = 0;
    for (int slot = 1; slot <= 4; ++slot) {
      shown += IsShown(Tile(row, slot)) ? 1 : 0;
    }
    return shown;
  }

  // Needs a logged-in user. The id in the key keeps the numbers of different users apart.
  static std::string Key() {
    return Format("KuangId_{0}", UserComponent::Instance()->User->UserId);
  }
  static std::vector<int> StoredSerials() {
    return JsonHelper::FromJson<std::vector<int>>(Preferences::GetText(Key()));
  }

  int64_t ClientGold() const { return UserComponent::Instance()->User->Gold; }
  int64_t ServerGold() { return Me().Count(Server::kGold); }

  // Data as the server would push it, due in `seconds`.
  Actor_ShowKuangData DueIn(int64_t seconds, std::vector<int32_t> mines = {}) {
    // Both times come from the server's clock, so the difference the window has to count down is
    // `seconds`; a negative value gives a payout time already past.
    return {.CurrentTime = Server().DateText(),
            .UserKuangList = std::move(mines),
            .OpenTime = Server().DateText(seconds)};
  }
  template <class Message>
  void Push(const Message& message) {
    // The pause lets the window take in the message, and is short enough that a countdown still
    // shows the value just pushed.
    Me().Push(message);
    Wait(0.05);
  }
};

TEST_F(Mines, BoughtMinesKeepTheirNumbersUntilTheSale) {
  LogIn();
  Enter();
  Snapshot("Window_Kuang-empty");
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(TilesInRow(0), 0);
  EXPECT_TRUE(IsShown(kWindow + "NoMines"));
  TapAndWait(kWindow + "BtnSell");
  EXPECT_EQ(LastTip(), "您还没有矿，请先购买");

  const int64_t goldBefore = ServerGold();
  // The list has mines / 4 + 1 rows: four mines fill the first row and leave an empty second one,
  // and the fifth goes into that.
  for (const auto [mines, rows, tilesInLastRow] : {std::tuple{1, 1, 1}, {4, 2, 0}, {5, 2, 1}}) {
    // Each round buys what is still missing, 1, then 3, then 1, which makes the five purchases
    // that the gold check below counts on.
    while (static_cast<int>(ShownSerials().size()) < mines) {
      Buy();
      EXPECT_EQ(LastTip(), "购买成功，花费1万金币");
    }
    EXPECT_EQ(Rows(), rows) << mines;
    EXPECT_EQ(TilesInRow(rows - 1), tilesInLastRow) << mines;
  }
  Wait(3);  // for the tip to fade
  Snapshot("Window_Kuang");
  const std::vector<int> serials = ShownSerials();
  EXPECT_THAT(serials, Each(AllOf(Ge(1000), Le(9998))));
  EXPECT_EQ(StoredSerials(), serials);
  EXPECT_EQ(ServerGold(), goldBefore - 5 * 10'000);
  EXPECT_EQ(ClientGold(), ServerGold());
  EXPECT_FALSE(IsShown(kWindow + "NoMines"));
  // The sum may stay below five, because the sale also knows "stone", which has no count among
  // these four.
  int held = 0;
  for (const char* colour : {"Red", "Yellow", "Blue", "Green"}) {
    held += std::stoi(Reads(Format("MenuKuang/{0}Kuang/Count", colour)));
  }
  EXPECT_LE(held, 5);

  // Emptied on the server's side, so that the next purchase is refused; neither the tiles nor the
  // stored numbers may change by it.
  Me().SetCount(Server::kGold, 0);
  Buy();
  EXPECT_EQ(LastTip(), "金币不足");
  EXPECT_EQ(ShownSerials(), serials);
  EXPECT_EQ(StoredSerials(), serials);
  Me().SetCount(Server::kGold, goldBefore);

  Leave();
  EXPECT_FALSE(IsShown("Window_Kuang"));
  Enter();
  EXPECT_EQ(ShownSerials(), serials);
  // A restart goes further than closing the window: the numbers now have to come back from the
  // preferences.
  Restart();
  LogIn();
  Enter();
  EXPECT_EQ(ShownSerials(), serials);
}

TEST_F(Mines, AllMinesAreSoldOnceThePayoutTimeHasCome) {
  LogIn();
  Enter();
  for (int i = 0; i < 3; ++i) {
    Buy();
  }
  EXPECT_EQ(Reads("CountDown"), "0时30分0秒");
  Wait(2);
  EXPECT_EQ(Reads("CountDown"), "0时29分58秒");
  TapAndWait(kWindow + "BtnSell");
  EXPECT_EQ(LastTip(), "还未到结算时间，请稍后再来出售");
  EXPECT_FALSE(IsShown(kWindow + "SellPlane"));
  Wait(3);

  // 30 * 60 seconds is the whole countdown of a purchase. The window is opened anew to show the
  // time by the moved clock.
  Server().SetDate(Server().Date() + 30 * 60);
  Leave();
  Enter();
  EXPECT_EQ(Reads("CountDown"), "可领取！");
  const int64_t poolBefore = std::stoll(Reads("AllGoldPool"));
  const int64_t goldBefore = ClientGold();
  TapAndWait(kWindow + "BtnSell");
  ASSERT_TRUE(IsShown(kWindow + "SellPlane"));
  Snapshot("Window_Kuang-sale");

  int count = 0;
  int64_t value = 0;
  for (const char* colour : {"red", "yellow", "blue", "green", "stone"}) {
    int lineCount = 0;
    int64_t lineValue = 0;
    const std::string line = Reads(Format("SellPlane/{0}/Text", colour));
    // A line such as "x 2 = 600" stands for two mines worth 600 together. The result 2 means that
    // both numbers were read; with fewer, the sums below would be meaningless.
    ASSERT_EQ(std::sscanf(line.c_str(), "x %d = %ld", &lineCount, &lineValue), 2) << line;
    count += lineCount;
    value += lineValue;
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Reads("SellPlane/All"), Format("总价值：{0}", value));
  EXPECT_EQ(ClientGold() - goldBefore, value);
  EXPECT_EQ(ClientGold(), ServerGold());
  EXPECT_EQ(std::stoll(Reads("AllGoldPool")), poolBefore - value);
  // The sale removes the key itself, so no old number is left over for the next mine.
  EXPECT_FALSE(Preferences::Has(Key()));
  EXPECT_EQ(TilesInRow(0), 0);
  TapAndWait(kWindow + "SellPlane/BtnGetReward");
  EXPECT_FALSE(IsShown(kWindow + "SellPlane"));

  // A new mine ripens anew, and has a number of its own.
  Buy();
  EXPECT_EQ(Reads("CountDown"), "0时30分0秒");
  Wait(1);
  EXPECT_EQ(Reads("CountDown"), "0时29分59秒");
  EXPECT_EQ(StoredSerials(), ShownSerials());
  EXPECT_EQ(ShownSerials().size(), 1);
}

TEST_F(Mines, TheCountdownFollowsEachNewPayoutTime) {
  LogIn();
  Enter();
  // 3725 seconds are 3600 + 2 * 60 + 5. Zero and times already past read the same.
  for (const auto [seconds, shows] : {std::pair{3725, "1时2分5秒"},
                                      {59, "0时0分59秒"},
                                      {1, "0时0分1秒"},
                                      {0, "可领取！"},
                                      {-30, "可领取！"}}) {
    Push(DueIn(seconds));
    EXPECT_EQ(Reads("CountDown"), shows) << seconds;
  }
  Push(DueIn(59));
  Wait(1);
  EXPECT_EQ(Reads("CountDown"), "0时0分58秒");
  Push(DueIn(0));
  // Waits beyond the end, where the text has to stay as it is and not count below zero.
  Wait(2);
  EXPECT_EQ(Reads("CountDown"), "可领取！");
  // Once the count has ended, a later payout time starts it again.
  Push(DueIn(3725));
  Wait(1);
  EXPECT_EQ(Reads("CountDown"), "1时2分4秒");
  // A payout time that cannot be read leaves the count alone.
  Actor_ShowKuangData unreadable = DueIn(60);
  // Not a date, so the countdown keeps its value, while the pool in the same message is still
  // taken over.
  unreadable.OpenTime = "明天";
  unreadable.KuangPool = 123;
  Push(unreadable);
  EXPECT_EQ(Reads("CountDown"), "1时2分4秒");
  EXPECT_EQ(Reads("AllGoldPool"), "123");
  // It also runs on while the window is hidden.
  Leave();
  // Without an answer on entering, the window cannot take a fresh time from the server: the two
  // seconds must have been counted while it was hidden.
  Server().Withhold<Actor_ShowKuangData>();
  Wait(2);
  Enter();
  EXPECT_EQ(Reads("CountDown"), "1时2分2秒");
  Server().Restore<Actor_ShowKuangData>();
}

TEST_F(Mines, StoredNumbersAreKeptAndAnythingElseIsDrawnAfresh) {
  LogIn();
  Enter();
  // Two numbers for three mines: the first two mines keep them in order, and the third gets a new
  // one, which is stored as well.
  Preferences::SetText(Key(), "[4821,1093]");
  Push(DueIn(60, {11, 12, 13}));
  EXPECT_THAT(ShownSerials(), ElementsAre(4821, 1093, testing::_));
  EXPECT_EQ(StoredSerials(), ShownSerials());

  // More numbers than mines: the spare ones wait for the next mines.
  Preferences::SetText(Key(), "[1111,2222,3333]");
  Push(DueIn(60, {11}));
  EXPECT_THAT(ShownSerials(), ElementsAre(1111));
  EXPECT_THAT(StoredSerials(), ElementsAre(1111, 2222, 3333));

  // None of these texts is a complete list of whole numbers: a bare number, a mixed list, a
  // fraction, an object, a list cut short, and no JSON at all.
  for (const char* stored : {"4821", "[4821,\"x\"]", "[1.5]", "{\"a\":1}", "[4821", "zz"}) {
    Preferences::SetText(Key(), stored);
    Push(DueIn(60, {11, 12}));
    const std::vector<int> serials = ShownSerials();
    EXPECT_EQ(serials.size(), 2) << stored;
    EXPECT_EQ(StoredSerials(), serials) << stored;
    EXPECT_THAT(serials, Each(AllOf(Ge(1000), Le(9998)))) << stored;
  }

  Preferences::Delete(Key());
  // 2000 / 4 + 1 gives 501 rows. The range is checked on the stored numbers, as ShownSerials stops
  // at the first row without an object.
  Push(DueIn(60, std::vector<int32_t>(2000, 1)));
  EXPECT_EQ(Rows(), 501);
  EXPECT_THAT(StoredSerials(), Each(AllOf(Ge(1000), Le(9998))));
}

TEST_F(Mines, HelpIsShownAndHiddenAndAClosedWindowOpensWithoutPanels) {
  LogIn();
  Enter();
  TapAndWait(kWindow + "BtnPrompt");
  ASSERT_TRUE(IsShown(kWindow + "PromptPlane"));
  Snapshot("Window_Kuang-help");
  TapAndWait(kWindow + "PromptPlane/BtnHide");
  EXPECT_FALSE(IsShown(kWindow + "PromptPlane"));

  TapAndWait(kWindow + "BtnPrompt");
  // The sale panel opens on the server's message alone, here on top of the help, so both panels
  // are open when the window closes.
  Push(Actor_SellKuang{.AllSellGold = 5, .Stone = 5, .StoneSum = 5});
  EXPECT_TRUE(IsShown(kWindow + "SellPlane"));
  // The panels dim the window's close, so the window closes as leaving the lobby closes it.
  EXPECT_THROW(Leave(), Drive::DriverError);
  CloseWindow(WinEnum::Win_Kuang);
  Wait(0.1);
  Enter();
  EXPECT_FALSE(IsShown(kWindow + "PromptPlane"));
  EXPECT_FALSE(IsShown(kWindow + "SellPlane"));

  // With an error set, the message becomes the tip and the pool sent along is not shown.
  Push(Actor_ShowKuangData{.Error = 1, .Message = "矿场维护中", .KuangPool = 1});
  EXPECT_EQ(LastTip(), "矿场维护中");
  EXPECT_NE(Reads("AllGoldPool"), "1");
}

}  // namespace
}  // namespace ZoHotfix

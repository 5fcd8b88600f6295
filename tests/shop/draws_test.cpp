/*
 * Walks through the windows where a player rolls an offer, digs, hands in cards, spins a wheel or
 * buys a skin, and compares what they show with what the player gains. Each test logs in first,
 * and its later checks rest on what its earlier taps bought or spent. Messages pushed by hand and
 * replaced server answers set up the cases that need exact numbers.
 */
#include "battle/field/player_component.h"
#include "battle/model/map_helper.h"
#include "net/hotfix/gate.h"
#include "promotion_test.h"
#include "proto/game/weapons.h"
#include "standin/features/skins.h"

namespace ZoHotfix {
namespace {

using testing::HasSubstr;

const std::string kOffer = "Window_DianShiChengJin/";
const std::string kWheel = "Window_LuckyChou/";
const std::string kCards = "Window_ActivityCard/";

class Draws : public PromotionTest {
 protected:
  // The card of a skin that the player lacks leads to where it is to be had.
  void GoAndGetSkin(int skinId) {
    // The skin list hangs off the battle menu, so a battle has to run first. Where the last tap
    // leads depends on the id: 1003 ends in Window_LuckyChou, 1001 in Window_Skin_1001.
    MapHelper::EnterBattle(1);
    Wait(2);
    TapAndWait("UpLeft/MenuBtn");
    TapAndWait("UpLeft/MenuBtn/Menu/Skin");
    TapAndWait("Window_Skin/ScrollView/Viewport/Content/Skin" + std::to_string(skinId) +
               "/BtnToGet");
  }
};

TEST_F(Draws, TheRolledOfferIsBoughtAtWhatTheReelsShow) {
  LogIn();
  TapInHall("Offers/DianShiChengJin/Button");
  Snapshot("Window_DianShiChengJin");
  EXPECT_EQ(TextOf(kOffer + "ButtonRandom/Text"), "免费");
  ExpectRefusalAsTip<Actor_DianShiChengJinDataRefresh>(kOffer + "ButtonRandom");
  TapAndWait(kOffer + "ButtonRandom");
  TapAndWait(kOffer + "BuyButton");
  EXPECT_EQ(LastTip(), "正在点石成金，请稍候");
  Wait(2.6);
  EXPECT_EQ(TextOf(kOffer + "ButtonRandom/Text"), "2k");
  const std::string price = TextOf(kOffer + "BuyButton/Text");
  // The reels must stop with the price in the second of three cells; a match in cell 1 or 3 fails
  // as well.
  for (const char* cell : {"1", "2", "3"}) {
    const std::string shown =
        TextOf(kOffer + "Info/ScrollViewPrice/Viewport/Content/Price_" + cell + "/Text");
    EXPECT_EQ(shown == price, *cell == '2');
  }
  const int64_t promised = std::stoll(TextOf(kOffer + "GoldInfo/Gold"));
  EXPECT_EQ(BuyForMoney(kOffer + "BuyButton"), promised);

  // Both sides of each badge limit are tried: 50 still gives badge 1, 51 and 100 give 2, and 101
  // gives 3. The pushed count of -1 must read as 0 purchases left.
  for (const auto& [percent, badge] : {std::pair{50, "1"}, {51, "2"}, {100, "2"}, {101, "3"}}) {
    Push(Actor_GetDianShiChengJinData{.FinalPercent = percent, .CanBuyCount = -1});
    EXPECT_TRUE(IsShown(kOffer + "AddType/" + badge)) << percent;
  }
  EXPECT_EQ(TextOf(kOffer + "InfoData/Text"), "今日剩余可购买次数：0次");
  TapAndWait(kOffer + "ButtonRandom");
  EXPECT_EQ(LastTip(), "今日没有购买次数了哦，请明日再来");
}

TEST_F(Draws, BuyingAMinesGoodEarnsOneDig) {
  const std::string button = "Window_ChargeChou/BtnBuy";
  LogIn();
  TapInHall("Offers/ChargeChou/Button");
  TapAndWait("Window_ChargeChou/Menu/Toggle2");
  Snapshot("Window_ChargeChou");
  EXPECT_EQ(TextOf("Window_ChargeChou/Reward/PoolValue"), "128.0W / 200.0W 金币");
  EXPECT_EQ(BuyForMoney(button), 500'000);
  EXPECT_EQ(TextOf(button + "/Text"), "马上开采");
  ExpectRefusalAsTip<Actor_ChargeChouAction>(button);
  EXPECT_GE(Claim(button), 128'000);
  EXPECT_EQ(TextOf(button + "/Text"), "50元占位");

  // 0.123456 is 12.3456 percent; the tip cuts it to 12.34, where rounding would give 12.35.
  Push(Actor_ChargeChouAction{.Percent = 0.123456});
  EXPECT_EQ(LastTip(), "恭喜获得矿池的12.34%的奖励！");
}

TEST_F(Draws, ACompleteSetOfCardsIsHandedIn) {
  LogIn();
  // One copy of card 6603 completes the first set but is gone once the set is handed in, hence 5/6
  // and a grey third place. Without card 6613 the second set is turned down.
  Me().SetCount(6603, 1);
  Me().SetCount(6613, 0);
  TapAndWait("Window_LobbyMenu/Layout/HuoDongButton");
  EXPECT_FALSE(IsShown(kCards + "LeftBtn"));
  ExpectRefusalAsTip<Actor_GetActivityCardReward>(kCards + "GetRewardBtn");
  EXPECT_EQ(Claim(kCards + "GetRewardBtn"), 500'000);
  Wait(2);
  Snapshot("Window_ActivityCard");
  EXPECT_EQ(TextOf(kCards + "Info/Progress"), "进度：5/6");
  EXPECT_TRUE(IsShown(kCards + "Info/Layout/3/Gray"));

  TapAndWait(kCards + "RightBtn");
  TapAndWait(kCards + "GetRewardBtn");
  EXPECT_EQ(LastTip(), "条件不足！无法领取");
  Push(Actor_GetActivityCardData{});
  EXPECT_FALSE(IsShown(kCards + "Info"));
}

TEST_F(Draws, TheMarkerStopsOnThePrize) {
  LogIn();
  GoAndGetSkin(1003);
  Snapshot("Window_LuckyChou");
  EXPECT_EQ(TextOf(kWheel + "List/1/Text"), "永久");
  EXPECT_EQ(TextOf(kWheel + "BtnChou10/Text"), "x18万");
  TapAndWait(kWheel + "List/7/Button");
  EXPECT_THAT(DialogText(), HasSubstr("凤舞九天"));
  Confirm();
  ExpectRefusalAsTip<Actor_LuckyChouAction>(kWheel + "BtnChou1");

  // The fixed answer names slot 12 and the prize, so the marker and the text can be checked
  // exactly: 12,345 shows as 1.2345万. Earlier requests are forgotten so that the count below
  // covers just the next two taps, of which one may send a draw.
  Server().Replace<Actor_LuckyChouAction>(
      Actor_LuckyChouAction{.Count = 1, .Index = 12, .Items = {{.ItemId = 2, .Num = 12'345}}});
  Server().ForgetReceived();
  TapAndWait(kWheel + "BtnChou1");
  TapAndWait(kWheel + "BtnChou1");
  EXPECT_EQ(Server().Received<Actor_LuckyChouAction>().size(), 1);
  ASSERT_TRUE(WaitUntil([this] { return IsShown(kWheel + "Result"); }, 5));
  Snapshot("Window_LuckyChou-one");
  for (int slot = 1; slot <= 12; ++slot) {
    EXPECT_EQ(IsShown(kWheel + "List/" + std::to_string(slot) + "/Select"), slot == 12);
  }
  EXPECT_EQ(TextOf(kWheel + "Result/1/Item/Image/Text"), "1.2345万");
}

TEST_F(Draws, TenDrawsArePaidForAndOddPrizesDoNotLockTheWindow) {
  LogIn();
  GoAndGetSkin(1003);
  TapAndWait(kWheel + "BtnChou10");
  EXPECT_THAT(DialogText(), HasSubstr("180000钻石</color>进行十连抽奖吗？"));
  EXPECT_LT(Gain(ItemIdType::RedJewel,
                 [this] {
                   Confirm();
                   Wait(0.3);
                 }),
            0);
  // This tap comes early, and the result must still be up three seconds later. The same tap closes
  // it at the end of the test, after a longer wait.
  TapAndWait(kWheel + "Result/Background");
  Wait(3);
  Snapshot("Window_LuckyChou-ten");
  EXPECT_TRUE(IsShown(kWheel + "Result/10/Item (10)"));
  EXPECT_EQ(TextOf(kWheel + "LuckyText"), "10");

  // Eleven items for a count of ten: the surplus one must not keep the window from naming the
  // prizes and closing on a tap.
  Push(Actor_LuckyChouAction{.Count = 10,
                             .Items = std::vector<ItemInfo>(11, {.ItemId = 2030, .Num = 4})});
  Wait(3.2);
  EXPECT_EQ(TextOf(kWheel + "Result/10/Item (1)/Name"), "爆破卷轴");
  TapAndWait(kWheel + "Result/Background");
  EXPECT_FALSE(IsShown(kWheel + "Result"));
}

TEST_F(Draws, TheSkinPackShowsItsExpiry) {
  LogIn();
  GoAndGetSkin(1001);
  Snapshot("Window_Skin_1001");
  EXPECT_THAT(TextOf("Window_Skin_1001/CurrentTime"), testing::EndsWith("暂未购买该皮肤"));
  EXPECT_EQ(BuyForMoney("Window_Skin_1001/BuyButton"), 680'000);
  const std::time_t expiry = Me().State<Server::Skins>().expiryById.at(1001);
  EXPECT_THAT(TextOf("Window_Skin_1001/CurrentTime"),
              testing::EndsWith(Server().DateText(expiry - Server().Date())));
  // Bought and worn, as the tip says, and the list beneath shows it at once.
  EXPECT_EQ(PlayerComponent::Instance()->SkinId, "1001");
  EXPECT_TRUE(IsShown("Window_Skin/ScrollView/Viewport/Content/Skin1001/HasEquip"));
  ExpectPaymentRefusalAsTip("Window_Skin_1001/BuyButton");
}

TEST_F(Draws, ThePlaneWearsTheEquippedSkinFromTheBattlesStart) {
  LogIn();
  // Set before the battle starts, so the plane has to wear it without an equip message. Taking it
  // off with id 0 leaves an empty SkinId, not "0".
  Me().State<Server::Skins>().equipped = 1002;
  MapHelper::EnterBattle(1);
  Wait(2);
  EXPECT_EQ(PlayerComponent::Instance()->SkinId, "1002");
  Send(Actor_PlayerSkinEquip{.SkinId = 0});
  Wait(0.2);
  EXPECT_EQ(PlayerComponent::Instance()->SkinId, "");
}

}  // namespace
}  // namespace ZoHotfix

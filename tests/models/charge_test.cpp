/*
 * Checks how the charge model combines goods from the server's configuration with those of a
 * product list fetched over HTTP, and what it derives from them: VIP level, daily gift, rewards
 * and prices. Configure publishes a configuration that points the model at a local route, and
 * Fetch changes that route's answer and asks again. Both wait briefly, because the answer arrives
 * later than the call.
 */
#include "account/model/charge_component.h"
#include "core/bus/bus.h"
#include "core/helpers/file_helper.h"
#include "game_support/game_test.h"
#include "proto/game/player.h"
#include "shell/settings/local_settings.h"

namespace ZoHotfix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kListPath = "/test/products";

class ChargeTest : public Testing::GameTest {
 protected:
  // The request of the start has come and gone.
  void SetUp() override {
    // Has to precede GameTest::SetUp, so that the request made there fails and brings in no goods.
    // Taking the requests afterwards lets a test count from zero.
    Standin().Http().Fail("/Product/list");
    GameTest::SetUp();
    Wait(0.1);
    Standin().Http().TakeRequests();
    // The answer is read when a request arrives, so Fetch can change it without a new route.
    Standin().Http().Route(kListPath, [this](const Server::HttpRequest&) {
      return Server::HttpAnswer{.body = productList};
    });
  }

  // Overwrites the game and the address and keeps the caller's other fields. The first call in a
  // test also loads the default list, with good 7.
  void Configure(Actor_GetServerConfig config) {
    config.GameId = "1007";
    config.ListAddress = Standin().Http().Url() + kListPath;
    Publish(Msg::Actor_GetServerConfig, std::move(config));
    Wait(0.1);
  }

  // Asks the model directly, as a later configuration does not fetch the list again.
  void Fetch(std::string answer) {
    productList = std::move(answer);
    Model()->GetProductList();
    Wait(0.1);
  }

  static Ref<ChargeComponent> Model() { return ChargeComponent::Instance(); }

  static std::vector<std::string> NamesOf(const std::vector<Charge>& goods) {
    std::vector<std::string> names;
    std::ranges::transform(goods, std::back_inserter(names), &Charge::name);
    return names;
  }

  std::string productList = R"({"code":1,"data":[{"Id":7,"name":"first","price":6}]})";
};

TEST_F(ChargeTest, OnlyTheFirstConfigurationAsksForTheListAndSignsTheRequest) {
  Configure({});
  Configure({});

  const auto requests = Standin().Http().TakeRequests();
  ASSERT_EQ(requests.size(), 1);
  const std::string ts = requests[0].fields.at("ts");
  const std::string key = LocalSettings::Get().PaySignKey;
  // The order differs: the body starts with gameId, while the signed text starts with channelId
  // and ends with the key, which is not sent itself. The time comes from the request, as it cannot
  // be known beforehand.
  EXPECT_EQ(requests[0].body,
            "gameId=1007&channelId=1000&ts=" + ts + "&sign=" +
                MD5Helper::TextMD5("channelId=1000&ts=" + ts + "&gameId=1007&key=" + key));
  // Pins the hash to a known digest, since the check above uses the same helper on both sides.
  EXPECT_EQ(MD5Helper::TextMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_FALSE(Logged(key));
}

TEST_F(ChargeTest, ListsMergeByIdAndARejectionHidesThem) {
  Configure({.Charges = {{.ChargeId = 1220, .Name = "day"}}});
  Fetch(R"({"code":1,"msg":null,"data":[{"Id":7,"name":"again"},{"Id":8,"name":"second"}]})");
  // Good 7 came with the configuration, so the earlier name wins over "again" and just 8 is added.
  EXPECT_THAT(NamesOf(Model()->GetCustomCharge()), ElementsAre("first", "second"));
  EXPECT_EQ(Model()->GetCustomCharge().at(1).ChargeId, 8);

  Fetch("<html>");
  // An unreadable answer raises one exception and leaves the goods as they were.
  EXPECT_EQ(TakeExceptions().size(), 1);
  EXPECT_THAT(NamesOf(Model()->GetDayDiscountCharge()), ElementsAre("day"));

  // The code is 1 as before, but msg holds a text and data is empty. The configured goods vanish
  // along with the fetched ones.
  Fetch(R"({"code":1,"msg":"ok","data":[]})");
  EXPECT_THAT(Model()->GetCustomCharge(), IsEmpty());
  EXPECT_THAT(Model()->GetDayDiscountCharge(), IsEmpty());
}

TEST_F(ChargeTest, ALaterConfigurationReplacesTheGoods) {
  Configure({.Charges = {{.ChargeId = 1220, .Name = "old"}}});
  Configure({.Charges = {{.ChargeId = 1219, .Name = "plain"},
                         {.ChargeId = 1227, .Name = "new"},
                         {.ChargeId = 1228, .Name = "大[周礼包]"}}});

  EXPECT_FALSE(Model()->GetChargeByGoodId(1220));
  EXPECT_THAT(NamesOf(Model()->GetDayDiscountCharge()), ElementsAre("new"));
  EXPECT_THAT(NamesOf(Model()->GetWeekDiscountCharge()), ElementsAre("大[周礼包]"));
}

TEST_F(ChargeTest, TheTotalChargeSetsTheVipLevelAndItsDailyGift) {
  int announcements = 0;
  Listen(Msg::VipInfoGet, [&announcements] { ++announcements; });
  Publish(Msg::UserChargeDetails, Actor_GetUserChargeDetails{.TotalCharge = 10});
  // The total came before the levels, so there is nothing to announce until the configuration
  // brings them.
  EXPECT_EQ(announcements, 0);
  // Pairs of level and threshold, read in order up to the first one not reached. 99 stops at 100
  // and stays at level 1, although 13 asks for just 50; 1200 passes them all and ends at 13.
  Configure({.VipInfo = {{0, 0}, {1, 10}, {2, 100}, {8, 800}, {9, 900}, {12, 1200}, {13, 50}}});
  EXPECT_EQ(announcements, 1);

  const struct {
    int charge, level, gift;
  } cases[] = {{9, 0, 1255},   {10, 1, 1255},  {99, 1, 1255},   {100, 2, 1256},
               {800, 8, 1262}, {900, 9, 1262}, {1200, 13, 1255}};
  for (const auto& [charge, level, gift] : cases) {
    Publish(Msg::UserChargeDetails,
            Actor_GetUserChargeDetails{.DayBuyChargeGoods = {1262}, .TotalCharge = charge});
    EXPECT_EQ(Model()->GetRoleVipLevel(), level) << charge;
    EXPECT_EQ(Model()->DayLimitGiftChargeId(), gift) << charge;
    EXPECT_EQ(Model()->DayLimitGiftHasBuy(), gift == 1262) << charge;
  }
}

TEST_F(ChargeTest, AGoodKnowsItsRewardsAndItsPearlPrice) {
  const Charge good{.price = 3.5, .expand = "[[2,5000000000],[9]]", .gold = 30};
  // The entry with one number is dropped, the gold is added last as item 1, and the amount needs
  // more than 32 bits.
  EXPECT_EQ(good.Rewards(), (RewardPairs{{2, 5'000'000'000}, {1, 30}}));
  EXPECT_EQ(good.PearlPrice(), 35);
  // Ten pearls to the unit, rounded: 2.9 becomes 3.
  EXPECT_EQ(Charge{.price = 0.29}.PearlPrice(), 3);
  EXPECT_EQ(Charge{.gold = 5}.Rewards(), (RewardPairs{{1, 5}}));
  // A broken list costs the gold too.
  EXPECT_THAT((Charge{.expand = "[[1,", .gold = 5}).Rewards(), IsEmpty());
}

}  // namespace
}  // namespace ZoHotfix

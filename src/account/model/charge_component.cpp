/*
 * Keeps two catalogues side by side: the payment server's product list, which is fetched over the
 * web, and the game server's goods, which arrive by push. Awake copies the local settings, starts
 * listening and asks for the list; the first server configuration asks again with the game id and
 * address it brought. The VIP level needs the thresholds of one push and the total of another, so
 * it is announced only once both are in. A purchase push shows the rewards, then asks the server
 * afresh for what the purchase may have changed.
 */
#include "account/model/charge_component.h"

#include "account/model/bag_component.h"
#include "core/helpers/file_helper.h"
#include "core/helpers/time_helper.h"
#include "core/log.h"
#include "core/text/json_helper.h"
#include "engine/web/web.h"
#include "net/hotfix/gate.h"
#include "net/hotfix/push.h"
#include "proto/messages.h"
#include "shell/ienumerator_tool.h"
#include "shell/settings/local_settings.h"
#include "ui/services/tips.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr int32_t kFirstDayDiscount = 1220;
constexpr int32_t kLastDayDiscount = 1227;
constexpr std::string_view kWeekDiscountMark = "[周礼包]";

// The day-limited gift of each VIP level. Higher levels have the first.
constexpr std::array<size_t, 10> kGiftOfVipLevel{0, 0, 1, 2, 3, 4, 5, 6, 7, 7};

// Id, productDesc and remark keep their defaults, so goods of the game catalogue can be looked up
// by ChargeId but not by Id.
Charge GoodOf(const ChargeConfigData& config) {
  return {.ChargeId = config.ChargeId,
          .name = config.Name,
          .price = config.Price,
          .expand = config.Expand,
          .gold = config.Gold};
}

// Only sends requests and waits for none of them. The new purchase record, for one, comes back
// through OnChargeDetails.
void AskForWhatAPurchaseChanges() {
  ChargeComponent::GetUserChargeDetails();
  Send(Actor_GetUserFirstCharge{});
  Send(Actor_GetUserZhaoCaiInfo{});
  Send(Actor_GetUserCunQianBoxInfo{});
  Send(Actor_GetUserCardInfo{});
  Send(Actor_GetBlindBoxData{});
  BagComponent::GetBagInfos();
}

}  // namespace

void ChargeComponent::Awake() {
  BecomeInstance();
  const LocalSettings& settings = LocalSettings::Get();
  ListAddress = settings.PayListAddress;
  OrderAddress = settings.PayOrderAddress;
  SignKey = settings.PaySignKey;
  LeiChongGiftChargeIds = settings.LeiChongGiftChargeIds;
  NationDayGiftIds = settings.NationDayGiftIds;

  ListenToPush(this, &ChargeComponent::OnServerConfig);
  ListenToPush(this, &ChargeComponent::OnChargeDetails);
  ListenToPush(this, &ChargeComponent::OnPearlPurchase);
  // No server configuration has been handled yet, so this request uses the address from the
  // settings and the default GameId.
  GetProductList();
}

void ChargeComponent::GetProductList() {
  IEnumeratorTool::StartRoutine(RequestProductList());
}

Routine ChargeComponent::RequestProductList() {
  // Taken once, because the signed text and the form must carry the same time. The same holds for
  // the channel and the game id; the key goes into the signed text only.
  const std::string ts = ToText(TimeHelper::ClientNow());
  const std::string sign = MD5Helper::TextMD5(
      Format("channelId={0}&ts={1}&gameId={2}&key={3}", ChannelId, ts, GameId, SignKey));
  const WebResponse response = co_await Web::PostForm(
      ListAddress,
      {{"gameId", GameId}, {"channelId", ToText(ChannelId)}, {"ts", ts}, {"sign", sign}});
  if (!response.Succeeded()) {
    Log::Info(response.error);
    co_return;
  }
  Log::Info(response.body);
  TakeProductList(JsonHelper::FromJson<ChargeModel>(response.body));
}

// The first accepted list is kept whole. A later one only adds goods whose ChargeId is new: held
// goods 5 and 6 and a list of 6 and 7 give 5, 6 and 7, with 6 as it was first received. A refused
// answer clears IsGetDataSuccess but leaves the held goods in place.
void ChargeComponent::TakeProductList(ChargeModel list) {
  IsGetDataSuccess = list.IsAccepted();
  if (!IsGetDataSuccess) {
    return;
  }
  Log::Info("获取商品列表成功！");
  for (Charge& good : list.data) {
    // Must come before the merge, which compares ChargeIds; the product list gives the number as
    // Id.
    good.ChargeId = good.Id;
  }
  if (!GamePearlChargeModel) {
    GamePearlChargeModel = std::move(list);
    return;
  }
  std::vector<Charge>& held = GamePearlChargeModel->data;
  for (Charge& good : list.data) {
    // Searches the goods added in this loop too, so a number that is repeated within the new list
    // is added once.
    if (!FindFirst(held, &Charge::ChargeId, good.ChargeId)) {
      held.push_back(std::move(good));
    }
  }
}

void ChargeComponent::GetUserChargeDetails() {
  Send(Actor_GetUserChargeDetails{});
}

// Gives nothing for an unknown id, and nothing for any id until the first server configuration has
// arrived.
Optional<Charge> ChargeComponent::GetChargeByGoodId(int64_t id) const {
  return GameChargeModel ? FindFirst(GameChargeModel->data, &Charge::ChargeId, id) : std::nullopt;
}

std::vector<Charge> ChargeComponent::GetCustomCharge() const {
  // TakeProductList raises the flag only for an accepted list, and leaves GamePearlChargeModel
  // filled whenever it does, so there is a value to dereference here.
  return IsGetDataSuccess ? GamePearlChargeModel->data : std::vector<Charge>();
}

std::vector<Charge> ChargeComponent::GetDayDiscountCharge() const {
  return DiscountsWhere([](const Charge& good) {
    // Both ends belong to the range.
    return good.ChargeId >= kFirstDayDiscount && good.ChargeId <= kLastDayDiscount;
  });
}

// Goes by the mark anywhere in the name, so renaming a good in the configuration can move it in or
// out of this list.
std::vector<Charge> ChargeComponent::GetWeekDiscountCharge() const {
  return DiscountsWhere(
      [](const Charge& good) { return good.name.find(kWeekDiscountMark) != std::string::npos; });
}

// The goods come from the game server's catalogue; the payment server's answer only decides
// whether they are given at all.
std::vector<Charge> ChargeComponent::DiscountsWhere(bool (*isWanted)(const Charge&)) const {
  std::vector<Charge> goods;
  if (IsGetDataSuccess && GameChargeModel) {
    std::ranges::copy_if(GameChargeModel->data, std::back_inserter(goods), isWanted);
  }
  return goods;
}

// Needs VipDataList in ascending order of Price, since it stops at the first threshold above the
// charge. With prices 10, 50 and 100 for levels 1, 2 and 3, a charge of 49 gives 1 and a charge of
// 50 gives 2. Below the first price, or with no list, the level is 0.
int ChargeComponent::GetVipLevel(int64_t charge) const {
  int level = 0;
  for (const VipData& vip : VipDataList) {
    if (charge < vip.Price) {
      break;
    }
    level = vip.Level;
  }
  return level;
}

int64_t ChargeComponent::GetRoleTotalCharge() const {
  return UserChargeDetails ? UserChargeDetails->TotalCharge : 0;
}

// The level picks an index, and the index picks the good: level 5 gives index 4 and so 1259. A
// level outside the table, such as 12, gets index 0 and so 1255.
int32_t ChargeComponent::DayLimitGiftChargeId() const {
  const int level = GetRoleVipLevel();
  const bool hasOwnGift = level >= 0 && level < std::ssize(kGiftOfVipLevel);
  return DayLimitGiftChargeIds[hasOwnGift ? kGiftOfVipLevel[level] : 0];
}

// Also false while the purchase record has not arrived, so false alone does not prove that the
// gift is unsold.
bool ChargeComponent::DayLimitGiftHasBuy() const {
  return UserChargeDetails &&
         std::ranges::count(UserChargeDetails->DayBuyChargeGoods, DayLimitGiftChargeId()) > 0;
}

void ChargeComponent::DayLimitGiftAction() {
  if (UserChargeDetails && !DayLimitGiftHasBuy() && DayLimitShowCount == 0) {
    DayLimitShowCount = 1;
  }
}

void ChargeComponent::OnServerConfig(const Actor_GetServerConfig& config) {
  GameId = config.GameId;
  ListAddress = config.ListAddress;
  OrderAddress = config.OrderAddress;
  VipDataList = config.VipInfo;
  Monsters = config.MonsterInfos;
  // Starts from an empty model, because the transform below appends and would otherwise pile the
  // new goods on the old ones.
  GameChargeModel = ChargeModel();
  std::ranges::transform(config.Charges, std::back_inserter(GameChargeModel->data), &GoodOf);
  // A configuration without items leaves the bag's present item list alone, unlike the other
  // fields, which are replaced even by empty ones.
  if (!config.Items.empty()) {
    BagComponent::Instance()->AllItemInfo = config.Items;
  }
  // The exchange returns the flag's old value, so only the first configuration fetches the list
  // again. It also sets the flag that AnnounceVipLevel tests below.
  if (!std::exchange(IsServerConfigGet, true)) {
    GetProductList();
  }
  AnnounceVipLevel();
}

void ChargeComponent::OnChargeDetails(const Actor_GetUserChargeDetails& details) {
  UserChargeDetails = details;
  Log::Info("获取玩家充值记录成功");
  IsUserChargeDetailsGet = true;
  AnnounceVipLevel();
}

// Both handlers call this because either push can come first. Once both have come, each further
// one announces again.
void ChargeComponent::AnnounceVipLevel() const {
  if (IsServerConfigGet && IsUserChargeDetailsGet) {
    Publish(Msg::VipInfoGet, "");
  }
}

void ChargeComponent::OnPearlPurchase(const Actor_PayPearlNewOrder& order) {
  if (TipIfRefused(order)) {
    return;
  }
  Log::Guarded([&] { ShowRewardsOf(order.GoodId); });
  ShowTips("购买成功！");
  AskForWhatAPurchaseChanges();
  for (const WinEnum window : {WinEnum::Win_PaoBeiLevelUp, WinEnum::Win_YiYuanLiBao,
                               WinEnum::Win_DayLimitGift, WinEnum::Win_Popout}) {
    CloseWindow(window);
  }
}

// Searches the game server's catalogue, not the pearl list; a good that is missing there is logged
// and no reward is shown.
void ChargeComponent::ShowRewardsOf(int32_t goodId) const {
  const Optional<Charge> good = GetChargeByGoodId(goodId);
  if (!good) {
    Log::Error("The catalogue has no good {0}", goodId);
    return;
  }
  const RewardPairs rewards = good->Rewards();
  Log::Info(JsonHelper::ToJson(rewards));
  ItemGetComponent::Instance()->ShowItemGet(rewards);
}

}  // namespace ZoHotfix

// The catalogue of goods, the player's purchases and the VIP levels that they have earned.
#pragma once

#include <array>

#include "account/model/charge_model.h"
#include "account/model/lookup.h"
#include "core/components/component.h"
#include "engine/routine/routine.h"
#include "proto/game/charge.h"

namespace ZoHotfix {

class ChargeComponent : public Component, public HasInstance<ChargeComponent> {
 public:
  // Of the product list, whichever channel the host reports.
  static constexpr int32_t ChannelId = 1000;

  static constexpr int32_t Level5000ChargeId = 1253;
  static constexpr int32_t Newer1YuanChargeId = 1254;
  static constexpr int32_t Skin1001ChargeId = 1361;
  // One good for each band of VIP levels.
  static constexpr std::array DayLimitGiftChargeIds{1255, 1256, 1257, 1258, 1259, 1260, 1261, 1262};

  void Awake();

  // Asks the payment server for the pearl goods, once.
  void GetProductList();
  // The answer comes under Msg::UserChargeDetails.
  static void GetUserChargeDetails();

  // A good of the game server's configuration.
  Optional<Charge> GetChargeByGoodId(int64_t id) const;

  // All three are empty unless the payment server's last answer was accepted.
  std::vector<Charge> GetCustomCharge() const;
  std::vector<Charge> GetDayDiscountCharge() const;
  std::vector<Charge> GetWeekDiscountCharge() const;

  // The level that so many yuan reach.
  int GetVipLevel(int64_t charge) const;
  int GetRoleVipLevel() const { return GetVipLevel(GetRoleTotalCharge()); }
  int64_t GetRoleTotalCharge() const;

  // About today's gift for the player's VIP level.
  int32_t DayLimitGiftChargeId() const;
  bool DayLimitGiftHasBuy() const;
  // Notes that it has been offered in this run.
  void DayLimitGiftAction();

  // Each server configuration replaces these.
  std::string GameId = "1008";
  std::string ListAddress;
  std::string OrderAddress;
  Optional<ChargeModel> GameChargeModel;
  std::vector<VipData> VipDataList;
  std::vector<MonsterConfigData> Monsters;
  bool IsServerConfigGet = false;

  Optional<ChargeModel> GamePearlChargeModel;
  bool IsGetDataSuccess = false;

  Optional<Actor_GetUserChargeDetails> UserChargeDetails;
  bool IsUserChargeDetailsGet = false;

  int DayLimitShowCount = 0;
  // For each tier, its packs in the order in which they are bought.
  std::vector<std::vector<int32_t>> LeiChongGiftChargeIds;
  std::vector<int32_t> NationDayGiftIds;

 private:
  Routine RequestProductList();
  void TakeProductList(ChargeModel list);
  std::vector<Charge> DiscountsWhere(bool (*isWanted)(const Charge&)) const;

  void OnServerConfig(const Actor_GetServerConfig& config);
  void OnChargeDetails(const Actor_GetUserChargeDetails& details);
  void AnnounceVipLevel() const;
  void OnPearlPurchase(const Actor_PayPearlNewOrder& order);
  void ShowRewardsOf(int32_t goodId) const;

  std::string SignKey;
};

}  // namespace ZoHotfix

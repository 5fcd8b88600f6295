/*
 * Connects the server's pushes to the bus. A constant table pairs opcodes with bus keys, and
 * RegisterPushes turns its rows into handlers that publish either the whole message or one member
 * of it. Rows left to a feature get no handler here, but they stay in the table so that KeyOfPush,
 * and through it ListenToPush, still finds their key. A few pushes that do not fit the table are
 * registered by hand after it.
 */
#include "net/hotfix/push.h"

#include "core/bus/data_listener_component.h"
#include "core/kw_debug.h"
#include "net/messages/message_handler.h"
#include "proto/messages.h"

namespace ZoHotfix {
namespace {

// One row of the table: a push with this opcode goes out under this key. Rows may share a key, as
// two do with Msg::AutoRefreshMonster, and then its listeners hear of both pushes.
struct Publication {
  uint16_t opcode;
  Msg key;
  // Picks the part that is published. Null for the whole message.
  Value (*select)(const Value& message) = nullptr;
  // When set, RegisterPushes skips the row. If it did not, the push would also go out from here,
  // without waiting for the feature to update its state.
  bool isLeftToFeature = false;
};

// Leaves select null, which tells KeyOfPush that the row counts as whole and makes RegisterPushes
// pass the push on as it came.
template <class Message>
constexpr Publication Whole(Msg key) {
  return {Message::kOpcode, key};
}

// Published whole by a feature's own handler, once that has brought its state up to date.
template <class Message>
constexpr Publication LeftToFeature(Msg key) {
  return {Message::kOpcode, key, nullptr, true};
}

// Learns the message class and the member's type from the pointer itself, by handing kMember to a
// generic lambda that deduces both. A row therefore names only the member, as in
// Member<&Actor_BagInfo::Items>(Msg::AllBagInfo), and cannot pair it with the opcode of another
// class.
template <auto kMember>
constexpr Publication Member(Msg key) {
  return [key]<class Message, class List>(List Message::*) -> Publication {
    // This lambda must capture nothing, or it would not convert to the plain function pointer in
    // select. It can still use kMember, which is a template argument and not a variable.
    return {Message::kOpcode, key, [](const Value& message) -> Value {
              // The cast changes only the type, adding const to the member that is pointed to.
              return message.Share<Message>().Member(static_cast<const List Message::*>(kMember));
            }};
  }(kMember);
}

// The order matters only among rows with the same opcode, where KeyOfPush takes the first whole
// one. Each row that is not left to a feature becomes a handler of its own, so a repeated row
// means a repeated publication. A new LeftToFeature row publishes nothing until the feature
// registers its handler.
constexpr Publication kPublications[] = {
    // Battle
    Whole<Actor_TreasureReward>(Msg::Treasure),
    Whole<Actor_JuBaoPenReward>(Msg::JuBaoPenReward),
    Whole<Actor_JuBaoPenDeath>(Msg::JuBaoPen),
    Whole<Actor_YaoQianShuReward>(Msg::YaoQianShu),
    // Twice: it has two handlers, so its listeners run twice for each push.
    Whole<Actor_YaoQianShuReward>(Msg::YaoQianShu),
    Member<&Actor_GameStartMonster_Ntt::Monsters>(Msg::AutoRefreshMonster),
    Member<&Actor_NewMonster::Monsters>(Msg::AutoRefreshMonster),
    Whole<Actor_AttackMonster>(Msg::AttackMonster),
    Member<&Actor_ManualRefreshMonster::Monsters>(Msg::ManualRefreshMonster),
    Whole<Actor_NewPlane>(Msg::NewPlane),
    Whole<Actor_NewPlaneGroup>(Msg::NewPlaneGroup),
    Whole<Actor_PlaneOutOrDie>(Msg::PlaneOutOrDie),
    Whole<Actor_PlaneClear>(Msg::PlaneClear),
    Whole<Actor_GameBossHelp>(Msg::GameBossHelp),
    LeftToFeature<Actor_WorldBossHpUpdate>(Msg::WorldBossHpUpdate),
    Whole<Actor_AyncLocation>(Msg::AyncLocation),
    Whole<Actor_AyncUserInfo>(Msg::AyncUserInfo),
    Whole<Actor_AyncSkill>(Msg::AyncSkill),
    // Rooms and matching
    Whole<Actor_GetGameStageInfo>(Msg::GetGameStageInfo),
    // Weapons and skins
    LeftToFeature<Actor_GetCannonMultipleInfo>(Msg::CannonMultipleInfos),
    Whole<Actor_CannonMultipleUnLock>(Msg::UnLockCannonMultiple),
    LeftToFeature<Actor_CannonMultipleEquip>(Msg::EquipCannonMultiple),
    Whole<Actor_BatteryUnLock>(Msg::UnLockBattery),
    Whole<Actor_BatteryEquip>(Msg::EquipBattery),
    Whole<Actor_PaoTaiUnLockPercent>(Msg::PaoTaiUnLockInfo),
    Whole<Actor_GetUserSkin>(Msg::GetUserSkin),
    // Items and exchange
    Whole<Actor_ExchangeInfo>(Msg::AllExchangeInfo),
    Whole<Actor_ExchangeItem>(Msg::ExchangeItem),
    Member<&Actor_BagInfo::Items>(Msg::AllBagInfo),
    Whole<Actor_UseItem>(Msg::UseItem),
    Whole<Actor_BagItemSell>(Msg::BagItemSell),
    Whole<Actor_BagItemJianDing>(Msg::BagItemJianDing),
    // The player and the server
    Whole<Actor_SetRealName_NTT>(Msg::SetRealName),
    Whole<Actor_UpdateUserGold>(Msg::UpdateGold),
    Whole<Actor_UpdateUserRedDiamond>(Msg::UpdateRedDiamond),
    Whole<Actor_UpdateUserPearl>(Msg::UpdatePearl),
    Whole<Actor_GetServerConfig>(Msg::Actor_GetServerConfig),
    Whole<Actor_GetLoginReward>(Msg::LoginReward),
    Whole<Actor_GlobalMessage>(Msg::GlobalMessage),
    // Tasks
    Whole<Actor_GetUserTask>(Msg::Task),
    Whole<Actor_FinishTask>(Msg::FinishTask),
    Whole<Actor_GetLivenessReward>(Msg::GetLivenessReward),
    Whole<Actor_OnkeyGetTaskReward>(Msg::OnekeyGetTaskReward),
    // Mail and ranks
    Member<&Actor_GetUserMail::Mails>(Msg::Emails),
    Whole<Actor_GetUserMailReward>(Msg::EmailsReward),
    Whole<Actor_GetRank>(Msg::Rank),
    // Activities
    Whole<Actor_ShowKuangData>(Msg::KuangData),
    Whole<Actor_BuyKuang>(Msg::BuyKuang),
    Whole<Actor_SellKuang>(Msg::SellKuang),
    Whole<Actor_GetNewUserActivity>(Msg::GetNewUserActivity),
    Whole<Actor_GetNewUserActivityReward>(Msg::GetNewUserActivityReward),
    Whole<Actor_NewUserActivityCash>(Msg::NewUserActivityCash),
    Whole<Actor_NewUserActivityRewardNotify>(Msg::NewUserActivityRewardNotify),
    Whole<Actor_TreasureLootData>(Msg::TreasureLootData),
    Whole<Actor_JoinTreasureLoot>(Msg::JoinTreasureLoot),
    Whole<Actor_TreasureLootHistoryData>(Msg::TreasureLootHistoryData),
    Whole<Actor_GetBlindBoxData>(Msg::BlindBoxData),
    Whole<Actor_GetBlindBoxReward>(Msg::BlindBoxReward),
    Whole<Actor_RichGameDataGet>(Msg::RichGameDataGet),
    Whole<Actor_RichGameStart>(Msg::RichGameStart),
    Whole<Actor_RichGameLockCard>(Msg::RichGameLockCard),
    Whole<Actor_RichGameReGetCard>(Msg::RichGameReGetCard),
    Whole<Actor_RichGameGetReward>(Msg::RichGameGetReward),
    Whole<Actor_EnterSpaceWar>(Msg::EnterSpaceWar),
    Whole<Actor_SpaceWarBetAction>(Msg::SpaceWarBetAction),
    Whole<Actor_SpaceWarDealAction>(Msg::SpaceWarDealAction),
    Whole<Actor_SpaceWarSettlementAction>(Msg::SpaceWarSettlementAction),
    Whole<Actor_SpaceWarReadyAction>(Msg::SpaceWarReadyAction),
    Whole<Actor_LeaveSpaceWar>(Msg::LeaveSpaceWar),
    Whole<Actor_SpaceWarStateChange>(Msg::SpaceWarStateChange),
    Whole<Actor_SpaceWarRecords>(Msg::SpaceWarRecords),
    Whole<Actor_SpaceWarStand>(Msg::SpaceWarStand),
    Whole<Actor_GetLuckyChouData>(Msg::LuckyChouData),
    Whole<Actor_LuckyChouAction>(Msg::LuckyChouAction),
    Whole<Actor_GetNationDayData>(Msg::GetNationDayData),
    Whole<Actor_GetNationDayReward>(Msg::GetNationDayReward),
    Whole<Actor_NewMiningGameData>(Msg::NewMiningGameData),
    Whole<Actor_MiningGameDataUpdate>(Msg::MiningGameDataUpdate),
    Whole<Actor_MiningGameAction>(Msg::MiningGameAction),
    Whole<Actor_MiningGameGetReward>(Msg::MiningGameReward),
    Whole<Actor_MiningGameKillMonsterAction>(Msg::MiningGameKillMonster),
    Whole<Actor_GetActivityCardData>(Msg::GetActivityCardData),
    Whole<Actor_GetActivityCardReward>(Msg::GetActivityCardReward),
    // Payment and charge
    Whole<Actor_PayNewOrder>(Msg::PayNewOrder),
    Whole<Actor_PayPearlNewOrder>(Msg::PayPearlNewOrder),
    Whole<Actor_GetUserChargeDetails>(Msg::UserChargeDetails),
    Whole<Actor_GetUserFirstCharge>(Msg::UserFirstCharge),
    Whole<Actor_GetUserFirstChargeReward>(Msg::UserFirstChargeReward),
    Whole<Actor_QueryChargeOrder>(Msg::QueryChargeOrder),
    Whole<Actor_GetChargeFanLiData>(Msg::GetChargeFanLiData),
    Whole<Actor_GetChargeFanLiReward>(Msg::GetChargeFanLiReward),
    Whole<Actor_AlipayDataSet>(Msg::AlipayDataSet),
    Whole<Actor_GetDianShiChengJinData>(Msg::DianShiChengJinData),
    Whole<Actor_DianShiChengJinDataRefresh>(Msg::DianShiChengJinRefresh),
    Whole<Actor_GetChargeChouData>(Msg::GetChargeChouData),
    Whole<Actor_ChargeChouAction>(Msg::ChargeChouAction),
    // Welfare
    Whole<Actor_GetSign>(Msg::Sign),
    Whole<Actor_GetSignReward>(Msg::SignReward),
    Whole<Actor_GetRedPocketProgress>(Msg::RedPocketProgress),
    Whole<Actor_GetRedPocket>(Msg::RedPocketReward),
    Whole<Actor_OnlineRewardData>(Msg::OnlineRewardData),
    Whole<Actor_GetOnlineReward>(Msg::GetOnlineReward),
    Whole<Actor_GetUserZhaoCaiInfo>(Msg::ZhaoCaiInfo),
    Whole<Actor_GetZhaoCaiReward>(Msg::GetZhaoCaiReward),
    Whole<Actor_GetUserCunQianBoxInfo>(Msg::GetCunQianBoxReward),
    Whole<Actor_GetUserCardInfo>(Msg::GetCardInfo),
    Whole<Actor_GetUserCardReward>(Msg::GetCardReward),
    Whole<Actor_GetRedPocketProgressEx>(Msg::RedPocketProgressEx),
    Whole<Actor_GetRedPocketEx>(Msg::RedPocketRewardEx),
};

// The one key that does not go to its usual service.
void OnRoomEntered(const Actor_GamerEnterRoom_Ntt&) {
  // Nothing of the message is passed on: what is dispatched is a bare false.
  DataListenerComponent::Instance()->CustomDataDispatch(Msg::LoginResultMsg, false);
}

}  // namespace

// Searches from the top and returns the first whole row. Rows with a select are passed over,
// because their listeners get the member and not the message: Actor_BagInfo has only such a row,
// so asking for its key throws. Rows left to a feature do match.
Msg KeyOfPush(uint16_t opcode) {
  for (const Publication& row : kPublications) {
    if (row.opcode == opcode && !row.select) {
      return row.key;
    }
  }
  // An opcode that belongs to no class at all fails earlier, with the std::out_of_range that
  // MessageClass::Of throws.
  throw InvalidOperationError(ShortTypeName(*MessageClass::Of(opcode).type) +
                              " is not published as a whole");
}

// Adapts a bus listener to the dispatcher's kind of handler, which is also given the session; the
// listener gets only the push.
void AddPushHandler(TypeTable& types, const std::type_info& message, Listener handler) {
  // Made once, here. The row's function captures it and returns this same object at each call, so
  // whatever state the handler holds is shared between calls.
  const Ref<IMHandler> proxy = MakeRef<Zo::MessageProxy<Zo::HotfixLayer>>(
      message, [handler](const Ref<ZoModel::Session>&, const Value& push) { handler(push); });
  types.Add(Zo::MessageHandlerRow<Zo::HotfixLayer>{[proxy] { return proxy; }});
}

void RegisterPushes(TypeTable& types) {
  for (const Publication& row : kPublications) {
    if (!row.isLeftToFeature) {
      // The table stores only opcodes, so the type to register under is looked up in the message
      // classes. The handler copies its row and so does not depend on the loop.
      AddPushHandler(types, *MessageClass::Of(row.opcode).type, [row](const Value& push) {
        // An Actor_UseItem goes out as it is, while an Actor_BagInfo goes out as its Items.
        Publish(row.key, row.select ? row.select(push) : push);
      });
    }
  }
  OnPush<Actor_GamerEnterRoom_Ntt>(types, &OnRoomEntered);
  // These last handlers take no argument, and only write to the log: nothing reaches the bus.
  AddPushHandler(types, typeid(Actor_TavrelMatcherPlusOne_NTT), [] { Log::Debug("匹配玩家+1"); });
  AddPushHandler(types, typeid(Actor_TavrelMatcherReduceOne_NTT), [] { Log::Debug("匹配玩家-1"); });
  AddPushHandler(types, typeid(Actor_GamerReady_Tavrel),
                 [] { KwDebug::Log("Actor_GamerReady_NttHandler"); });
}

}  // namespace ZoHotfix

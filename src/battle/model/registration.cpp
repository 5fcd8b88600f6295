/*
 * Connects the server's pushes to the battle's shared state and to the windows. A handler that
 * keeps data stores it first and publishes afterwards, so a listener that reads the shared state
 * finds it up to date. Others only pass a message on, open a window or change the screen.
 * RegisterBattleModel ties each handler to its push type, and also registers the Awake methods of
 * the two components.
 */
#include "battle/model/registration.h"

#include "battle/model/db_component.h"
#include "battle/model/map_helper.h"
#include "battle/model/world_boss_component.h"
#include "core/components/type_table.h"
#include "core/kw_debug.h"
#include "net/hotfix/push.h"
#include "proto/messages.h"
#include "ui/screens/navigation.h"
#include "ui/services/tips.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

// Rooms 1 to this one are played on the map screen.
constexpr int kLastBattleMapId = 3;

void OnBatteries(const Actor_GetBatteryInfo& push) {
  KwDebug::LogFormat("BatteryCount:{0}", push.Batterys.size());
  MapHelper::BatteryInfos() = push.Batterys;
}

void OnCannonMultiples(Ref<const Actor_GetCannonMultipleInfo> push) {
  KwDebug::LogFormat("CannonMultipleCount:{0}", push->CannonMultiples.size());
  MapHelper::CannonMultipleInfos() = push->CannonMultiples;
  Publish(Msg::CannonMultipleInfos, push);
}

// Every window that shows the multiples finds the list marked already.
void OnEquipped(Ref<const Actor_CannonMultipleEquip> push) {
  if (push->Error == 0) {
    MapHelper::MarkCannonMultipleEquipped(push->CannonMultipleId);
  }
  // Published for a refusal too, with the list left unmarked, so a listener has to look at Error
  // itself.
  Publish(Msg::EquipCannonMultiple, push);
}

void OnRoomLeft(const Actor_GamerExitRoom_Ntt&) {
  KwDebug::LogError("退出房间");
  const int mapId = MapHelper::CurrentMapId();
  // Rooms 1 to 3 lead to the map screen and 100 to the lobby. Any other value, such as the 0 from
  // before a room was entered, leaves the screen as it is.
  if (mapId >= 1 && mapId <= kLastBattleMapId) {
    NavigateTo(ScreenViewEnum::Map);
  } else if (mapId == MapHelper::kLobbyMapId) {
    NavigateTo(ScreenViewEnum::Lobby);
  }
}

void OnBossSummoned(const Actor_AttackBossMonster& push) {
  if (!TipIfRefused(push)) {
    Publish(Msg::ManualRefreshMonster, push.Monsters);
  }
}

void OnWorldBossHp(Ref<const Actor_WorldBossHpUpdate> push) {
  const Ref<WorldBossComponent> boss = WorldBossComponent::Instance();
  // An update for another boss is dropped, and so is one that comes while no component exists.
  if (boss && boss->BossId == push->BossId) {
    boss->CurrentHp = push->CurrentHp;
    boss->MaxHp = push->MaxHp;
    Publish(Msg::WorldBossHpUpdate, push);
  }
}

void OnReliefGold(const Actor_ReliefRewardInfo& push) {
  OpenWindow(WinEnum::Win_Relief, WinMsg::ReliefGold, push, UILayer::Top);
  Publish(Msg::AutoAttackChange, false);
}

}  // namespace

void RegisterBattleModel(TypeTable& types) {
  types.Awake(&DBComponent::Awake);
  types.Awake(&WorldBossComponent::Awake);
  OnPush<Actor_GetBatteryInfo>(types, &OnBatteries);
  OnPush<Actor_GetCannonMultipleInfo>(types, &OnCannonMultiples);
  OnPush<Actor_CannonMultipleEquip>(types, &OnEquipped);
  OnPush<Actor_GamerExitRoom_Ntt>(types, &OnRoomLeft);
  OnPush<Actor_AttackBossMonster>(types, &OnBossSummoned);
  OnPush<Actor_WorldBossHpUpdate>(types, &OnWorldBossHp);
  OnPush<Actor_ReliefRewardInfo>(types, &OnReliefGold);
}

}  // namespace ZoHotfix

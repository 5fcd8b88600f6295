/*
 * Holds the player's current room, cannon multiples and batteries in one global record that the
 * accessors hand out by reference. Push handlers replace the two lists whole, while the Mark
 * functions change single flags between pushes. The lobby calls are coroutines that wait for the
 * server's answer; EnterBattle sends its request and moves on without waiting.
 */
#include "battle/model/map_helper.h"

#include "account/model/bag_component.h"
#include "account/model/charge_component.h"
#include "account/model/user_component.h"
#include "core/bus/bus.h"
#include "core/kw_debug.h"
#include "core/log.h"
#include "core/tasks/delay.h"
#include "net/hotfix/gate.h"
#include "proto/game/battle.h"
#include "proto/messages.h"
#include "ui/screens/navigation.h"

namespace ZoHotfix::MapHelper {
namespace {

constexpr int64_t kEntryBatchDelayMs = 1000;

struct State {
  int currentMapId = 0;
  std::vector<CannonMultipleInfo> multiples;
  std::vector<BatteryInfo> batteries;
};

// Sends requests without waiting for answers. Those for the batteries and the cannon multiples
// come back as pushes, whose handlers refill the two lists.
void SendEntryBatch() {
  Send(Actor_GetServerConfig{});
  Send(Actor_GetBatteryInfo{});
  Send(Actor_GetCannonMultipleInfo{});
  BagComponent::GetBagInfos();
  Send(Actor_GetRedPocketProgress{});
  ChargeComponent::GetUserChargeDetails();
  Send(Actor_ExchangeInfo{});
  Send(Actor_OnlineRewardData{});
  Send(Actor_GetUserTask{});
  Send(Actor_GetUserMail{});
  Send(Actor_GetRank{});
  Send(Actor_GetUserFirstCharge{});
}

}  // namespace

// Returned by reference because EnterBattle assigns the room through it.
int& CurrentMapId() {
  return Global<State>().currentMapId;
}

std::vector<CannonMultipleInfo>& CannonMultipleInfos() {
  return Global<State>().multiples;
}

std::vector<BatteryInfo>& BatteryInfos() {
  return Global<State>().batteries;
}

int GetInBattleCount() {
  return static_cast<int>(std::ranges::count_if(BatteryInfos(), &BatteryInfo::IsInBattle));
}

// Empty when no entry is marked, as before the first push has filled the list. BonusWindow::PayOut
// then shows no prize.
Optional<CannonMultipleInfo> GetEquipedCannonMultipleInfo() {
  return FindFirst(CannonMultipleInfos(), &CannonMultipleInfo::IsEquip, true);
}

Optional<CannonMultipleInfo> GetCannonMultipleInfoByLevel(int64_t level) {
  return FindFirst(CannonMultipleInfos(), &CannonMultipleInfo::Level, level);
}

Optional<CannonMultipleInfo> GetCannonMultipleInfoByWeapon(std::string_view path) {
  return FindFirst(CannonMultipleInfos(), &CannonMultipleInfo::TemplatePath, path);
}

void MarkCannonMultipleEquipped(int32_t cannonMultipleId) {
  for (CannonMultipleInfo& multiple : CannonMultipleInfos()) {
    // Assigning the comparison clears the flag on the other entries while setting it on the match.
    // An id that the list lacks therefore leaves nothing equipped.
    multiple.IsEquip = multiple.CannonMultipleId == cannonMultipleId;
  }
}

Optional<CannonMultipleInfo> MarkCannonMultipleUnlocked(int32_t cannonMultipleId) {
  std::vector<CannonMultipleInfo>& multiples = CannonMultipleInfos();
  const auto unlocked =
      std::ranges::find(multiples, cannonMultipleId, &CannonMultipleInfo::CannonMultipleId);
  if (unlocked == multiples.end()) {
    return {};
  }
  unlocked->IsUnLock = true;
  unlocked->IsEquip = false;
  return *unlocked;
}

bool MarkPickaxeFound(int64_t level) {
  std::vector<CannonMultipleInfo>& multiples = CannonMultipleInfos();
  const auto found = std::ranges::find(multiples, level, &CannonMultipleInfo::Level);
  if (found == multiples.end()) {
    return false;
  }
  // The equipped flag stays as it was, whereas MarkCannonMultipleUnlocked clears it.
  found->IsUnLock = true;
  return true;
}

Optional<CannonMultipleInfo> CannonMultipleMaxUnloCkInfo() {
  Optional<CannonMultipleInfo> best;
  for (const CannonMultipleInfo& multiple : CannonMultipleInfos()) {
    if (!best || (multiple.IsUnLock && multiple.Level > best->Level)) {
      best = multiple;
    }
  }
  return best;
}

ZoVoid GetLobbyMapInfo() {
  auto answer = co_await Call<G2C_GetLobbyMapInfo>(C2G_GetLobbyMapInfo{});
  Publish(Msg::LobbyMaps, std::move(answer.LobbyMapInfos));
}

ZoVoid StartMatch() {
  KwDebug::LogError("StartMatch");
  const auto answer = co_await Call<G2C_StartMatch_Back>(C2G_StartMatch_Req{});
  if (answer.Error != 0) {
    Log::Error("进入房间失败！请重试！");
  }
  co_await Delay(kEntryBatchDelayMs);
  SendEntryBatch();
}

void EnterBattle(int playerCount) {
  // UserPlaneConponent reads this count at each look and reports moves only when it is above 1, so
  // a battle for one sends none.
  UserComponent::Instance()->PlayerTotalCount = playerCount;
  Send(Actor_StartMapRefresh{.MapType = kBattleMapId, .MaxCount = playerCount});
  // OnRoomLeft picks the screen to return to by this value.
  CurrentMapId() = kBattleMapId;
  NavigateTo(ScreenViewEnum::Map);
}

}  // namespace ZoHotfix::MapHelper

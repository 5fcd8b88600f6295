/*
 * Compares ids with the logged-in user and asks for one cannon multiple less when that user's gold
 * runs short.
 */
#include "battle/field/own_player.h"

#include "account/model/user_component.h"
#include "battle/model/map_helper.h"
#include "net/hotfix/gate.h"
#include "proto/game/weapons.h"
#include "ui/services/tips.h"

namespace ZoHotfix {

bool IsOwnUser(int64_t userId) {
  const Optional<User>& user = UserComponent::Instance()->User;
  // With no user loaded, no id matches.
  return user && user->UserId == userId;
}

bool StepDownForLackOfGold() {
  ShowTips("金币不足");
  const auto equipped = MapHelper::GetEquipedCannonMultipleInfo();
  if (!equipped) {
    return false;
  }
  // The next cheaper one is found by an id one less; where that id is absent, nothing is sent.
  const auto lower =
      FindFirst(MapHelper::CannonMultipleInfos(), &CannonMultipleInfo::CannonMultipleId,
                int64_t{equipped->CannonMultipleId} - 1);
  if (lower) {
    Send(Actor_CannonMultipleEquip{.CannonMultipleId = lower->CannonMultipleId});
  }
  return static_cast<bool>(lower);
}

}  // namespace ZoHotfix

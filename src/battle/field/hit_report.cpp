#include "battle/field/hit_report.h"

#include "account/model/user_component.h"
#include "battle/field/bullet.h"
#include "battle/field/coin_effects.h"
#include "battle/field/fire_component.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "engine/physics/circle_collider.h"
#include "net/hotfix/gate.h"
#include "proto/game/player.h"

namespace ZoHotfix {
namespace {

// The counter falls at once; the server's own total follows its verdict.
void PredictGold(int64_t price) {
  int64_t& gold = UserComponent::Instance()->User->Gold;
  gold = gold > price ? gold - std::max<int64_t>(price, 0) : 0;
  Publish(Msg::UpdateGold, Actor_UpdateUserGold{.AllGold = gold});
}

void Report(const std::string& objectId) {
  // A bullet still flying when the line went hits without a word to the server.
  if (UserComponent::Instance()->IsLineLost()) {
    return;
  }
  Send(Actor_AttackMonster{.PlaneObjectId = objectId});
  Publish(Msg::RedPocketProgressClient, 0);
  if (const auto multiple = MapHelper::GetEquipedCannonMultipleInfo()) {
    PredictGold(multiple->Level);
    Publish(Msg::C2C_UpdateNewUserActivityExp, multiple->Level);
  }
}

void OnCollider2DEnter(Plane& target, const CircleCollider& bullet) {
  const Node image = bullet.GetNode();
  const bool isOwn = FireComponent::Instance()->IsOwnBullet(image.Parent());
  target.OnCollider2D();
  CoinEffects::ShowNet(image.WorldPosition());
  // Ahead of the report, which throws when the connection is lost.
  image.Parent().Get<Bullet>()->TriggerAction(image);
  if (isOwn) {
    Report(target.ObjectId());
  }
}

}  // namespace

void ReportHitsOn(Plane& target) {
  target.Image.Get<CircleCollider>()->OnEnter(
      &target,
      [&target](const Ref<CircleCollider>& bullet) { OnCollider2DEnter(target, *bullet); });
}

}  // namespace ZoHotfix

/*
 * Decides whether a shot may go out, launches its bullets from pools kept per multiple level, and
 * tracks them in BulletObjects while they fly. Fire asks CanAttack for the own player only; Launch
 * then names the pooled node with a fresh GUID and files its lease under that name. A record goes
 * when a hit calls OnCollision, when the pool reclaims the node, or in ClearAllBullet. The limit
 * on own bullets is counted from the same map, so a record left behind would block later shots.
 */
#include "battle/field/fire_component.h"

#include <fmt/format.h>

#include <span>

#include "account/model/charge_component.h"
#include "account/model/user_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/bullet.h"
#include "battle/field/own_player.h"
#include "battle/model/map_helper.h"
#include "battle/model/world_boss_component.h"
#include "core/bus/bus.h"
#include "core/log.h"
#include "engine/random.h"
#include "shell/resources/kw_resources.h"
#include "ui/services/sound_component.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr PoolSize kPoolSize{.preload = 50, .capacity = 30};
// For a multiple that is newer than the client's art.
constexpr std::string_view kPlainBullet = "Templates/Bullet/100";
// From the plane, in world units. A single shot uses the first.
constexpr Vec2 kMuzzles[] = {{0, 0.5f}, {-1, 0.5f}, {1, 0.5f}};
// The red diamonds that the quick exchanges 1 to 7 take.
constexpr int64_t kQuickExchangePrices[] = {2'500, 5'000, 10'000, 25'000, 50'000, 250'000, 500'000};

// Zero padding keeps it at 32 digits. Each position counts the dashes put in before it, which
// gives groups of 8-4-4-4-12.
std::string NewGuid() {
  std::string guid = fmt::format("{:016x}", Random::Bits());
  guid += fmt::format("{:016x}", Random::Bits());
  for (const size_t dash : {8, 13, 18, 23}) {
    guid.insert(dash, "-");
  }
  return guid;
}

bool MayBuyOneYuanPack() {
  const auto& details = ChargeComponent::Instance()->UserChargeDetails;
  return details &&
         std::ranges::count(details->LifeBuyChargeGoods, ChargeComponent::Newer1YuanChargeId) == 0;
}

void OfferGold(int64_t redDiamonds) {
  // The prices rise, so the count of affordable ones is also the number of the dearest: 12,000
  // diamonds cover three, and exchange 3 costs 10,000.
  const auto exchange = std::ranges::count_if(
      kQuickExchangePrices, [redDiamonds](int64_t price) { return price <= redDiamonds; });
  if (exchange > 0) {
    OpenWindow(WinEnum::Win_Popout, WinMsg::QuickExchangeGold, std::to_string(exchange));
  } else {
    OpenWindow(MayBuyOneYuanPack() ? WinEnum::Win_YiYuanLiBao : WinEnum::Win_DiscountStore);
  }
}

}  // namespace

void FireComponent::Awake() {
  BecomeInstance();
  BindToBattle(ViewObject, {this, &FireComponent::ClearAllBullet});
}

bool FireComponent::CanAttack() const {
  const auto multiple = MapHelper::GetEquipedCannonMultipleInfo();
  const Optional<User>& user = UserComponent::Instance()->User;
  // After a lost line every hit would fail to send.
  if (!multiple || !user || UserComponent::Instance()->IsLineLost()) {
    return false;
  }
  if (user->Gold >= multiple->Level) {
    // A salvo let through at 19 takes the count to 22.
    return CountOwnBullets() < kMostOwnBullets;
  }
  // Stepping down only sends a request, so this shot is refused either way. Auto attack is
  // switched off only when there is no lower multiple to ask for.
  if (!StepDownForLackOfGold()) {
    OfferGold(user->RedDiamond);
    Publish(Msg::AutoAttackChange, false);
  }
  return false;
}

void FireComponent::Fire(int64_t userId, Node plane, bool isQiShe) {
  if (!IsInBattle() || (IsOwnUser(userId) && !CanAttack())) {
    return;
  }
  const auto multiple = MapHelper::GetEquipedCannonMultipleInfo();
  // For the other player's shots CanAttack has not run, so the multiple may be absent here.
  if (!multiple) {
    return;
  }
  PlaySound("attack", 0.2f);
  for (const Vec2 muzzle : std::span(kMuzzles, isQiShe ? std::size(kMuzzles) : 1)) {
    Launch(PoolFor(multiple->Level), plane.WorldPosition() + muzzle, userId);
  }
}

NodePool& FireComponent::PoolFor(int64_t level) {
  Ref<NodePool>& pool = bulletPools[level];
  if (!pool) {
    const Node look = KwResources::Load<Node>(Format("Templates/Bullet/{0}", level));
    // The fallback is stored under this level too, so missing art is looked up only once.
    pool = NodePool::Create(look ? look : KwResources::Load<Node>(kPlainBullet), kPoolSize,
                            ViewObject);
    // Left in place, the record would count towards the most bullets for ever.
    pool->OnReclaim(this, [this](Node bullet) { BulletObjects.erase(bullet.Name()); });
  }
  return *pool;
}

void FireComponent::Launch(NodePool& pool, Vec2 position, int64_t userId) {
  const Lease lease = pool.Spawn(position);
  const Node node = lease.GetNode();
  node.SetParent(ViewObject);
  node.SetName(NewGuid());
  // A reused node can still carry the Bullet of its last flight; a new one starts upward and
  // unlocked.
  if (const Ref<Bullet> spent = node.TryGet<Bullet>()) {
    spent->Remove();
  }
  const Ref<Bullet> bullet = node.Add<Bullet>();
  if (WorldBossComponent::Instance()->IsInBoss) {
    // The empty vector locks the bullet on the world's origin.
    bullet->SetLock({});
  }
  bullet->TriggerAction = {this, &FireComponent::OnCollision};
  BulletObjects[node.Name()] = {userId, lease};
}

void FireComponent::OnCollision(Node bulletImage) {
  // Taken out before the lease goes back, so a second touch by the same bullet finds no record and
  // returns nothing twice.
  if (const auto record = BulletObjects.extract(bulletImage.Parent().Name())) {
    record.mapped().Go.GiveBack();
  } else {
    Log::Error("不包含");
  }
}

void FireComponent::ClearAllBullet() {
  // The map is emptied before the loop, because giving a bullet back can erase from BulletObjects
  // and would break an iteration over it.
  for (const auto& [name, record] : std::exchange(BulletObjects, {})) {
    record.Go.GiveBack();
  }
}

bool FireComponent::IsOwnBullet(Node bullet) const {
  const auto record = BulletObjects.find(bullet.Name());
  return record != BulletObjects.end() && IsOwnUser(record->second.UserId);
}

int FireComponent::CountOwnBullets() const {
  return static_cast<int>(std::ranges::count_if(
      BulletObjects, [](const auto& record) { return IsOwnUser(record.second.UserId); }));
}

}  // namespace ZoHotfix

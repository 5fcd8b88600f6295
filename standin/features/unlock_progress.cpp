// In a battle the next cannon multiple is earned by firing, not bought.

#include "proto/game/weapons.h"
#include "standin/features/battle.h"
#include "standin/features/weapons.h"
#include "standin/game/accounts.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// The gold to fire, in shots of the multiple that it unlocks.
constexpr int64_t kShotsToEarn = 40;

struct Progress {
  int64_t goldFired = 0;
};

void PushProgress(Player& player) {
  if (const Multiple* next = player.State<Weapons>().Next()) {
    player.Push(Actor_PaoTaiUnLockPercent{.NextLevel = next->level,
                                          .CurrentDamage = player.State<Progress>().goldFired,
                                          .FocusDamage = next->level * kShotsToEarn});
  }
}

void CountShot(Player& player, const Shot& shot) {
  if (player.State<Battle>().isOn) {
    player.State<Progress>().goldFired += shot.cost;
    PushProgress(player);
  }
}

// With heroes, a multiple is bought for red diamonds.
bool IsInBattle(Player& player) {
  return player.State<Battle>().isOn && player.Account() != kHeroAccount;
}

void Unlock(Player& player, Actor_CannonMultipleUnLock request) {
  auto& weapons = player.State<Weapons>();
  const Multiple* next = weapons.Next();
  Require(next && next - kMultiples + 1 == request.CannonMultipleId, "请先解锁前一个炮台");
  int64_t& goldFired = player.State<Progress>().goldFired;
  Require(goldFired >= next->level * kShotsToEarn, "进度不足，继续开火即可解锁");
  goldFired = 0;
  weapons.highest = next->level;
  request.IsUnLock = true;
  player.Push(request);
  PushProgress(player);
}

}  // namespace

void AddUnlockProgress(GameServer& server) {
  server.When<BattleBegan>(&PushProgress);
  server.When<Shot>(&CountShot);
  server.On<Actor_CannonMultipleUnLock>(&Unlock, &IsInBattle);
}

}  // namespace Server

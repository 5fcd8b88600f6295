/*
 * Fills the field from the server's monster lists and plays out its verdicts. Both kinds of list
 * end in Refresh, which retires the present monsters and places the new ones. OnMonsterDead takes
 * a monster out of idMonsters at once; it then vanishes or, if killed, is kept in `dying` while
 * its death plays. Clear empties both and ends a frenzy.
 */
#include "battle/heroes/monster_component.h"

#include "battle/field/battle_span.h"
#include "battle/field/coin_effects.h"
#include "battle/heroes/hero_mode.h"
#include "core/text/format.h"
#include "net/hotfix/push.h"
#include "proto/common/items.h"
#include "proto/game/battle.h"
#include "shell/ienumerator_tool.h"
#include "shell/resources/kw_resources.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_ids.h"

namespace ZoHotfix {
namespace {

constexpr Vec2 kStand{0, 1.3f};
constexpr float kMonsterScale = 0.8f;
constexpr int kLevelsPerCoin = 5;
constexpr int kFewestCoins = 2;
constexpr int kMostCoins = 15;

}  // namespace

// The division drops the remainder: level 3 gives 1, raised to 2; level 27 gives 6; level 70 gives
// 15, and higher levels no more.
int MonsterComponent::CoinsFor(int monsterLevel) {
  return std::clamp(monsterLevel / kLevelsPerCoin + 1, kFewestCoins, kMostCoins);
}

void MonsterComponent::Awake() {
  BecomeInstance();
  Listen(Msg::AutoRefreshMonster, this, &MonsterComponent::OnAutoRefresh);
  Listen(Msg::ManualRefreshMonster, this, &MonsterComponent::Refresh);
  ListenToPush(this, &MonsterComponent::OnUseItem);
  ListenToPush(this, &MonsterComponent::OnVerdict);
}

void MonsterComponent::OnAutoRefresh(const std::vector<Monster>& records) {
  Console::Info(Format("收到自动刷新怪物消息。。。。Msg.AutoRefreshMonster:{0}", records.size()));
  Refresh(records);
  for (const Monster& record : records) {
    Console::Info("生成资源。。。。:" + record.TemplateName);
  }
}

void MonsterComponent::Refresh(const std::vector<Monster>& records) {
  // An answer may arrive after the player has left.
  if (IsDisposed() || !HeroMode::IsOn()) {
    return;
  }
  // GetAll returns a copy, so OnMonsterDead can take entries out of the registry during the loop.
  for (const Ref<MonsterZo>& monster : idMonsters.GetAll()) {
    // False because these are replaced, not killed: no coins, no death animation and no request
    // for a next monster.
    IEnumeratorTool::StartRoutine(OnMonsterDead(monster, false));
  }
  for (const Monster& record : records) {
    Place(record);
  }
}

void MonsterComponent::Place(const Monster& record) {
  const Node prototype = KwResources::Load<Node>(record.TemplateName);
  // Tested on the template before it is cloned, because MonsterZo::Awake uses these parts without
  // a check of its own.
  if (!MonsterZo::CanBeMadeFrom(prototype)) {
    Console::Error("怪物模板不可用:" + record.TemplateName);
    return;
  }
  Add(ComponentFactory::CreateWithId<MonsterZo>(record.MonsterId, Pooled::Yes, prototype.Clone()),
      record);
}

void MonsterComponent::Add(const Ref<MonsterZo>& monster, const Monster& record) {
  monster->ViewObject.SetParent(ViewObject);
  monster->ViewObject.SetLocalPosition(ToCanvas(kStand));
  monster->MonsterObj.SetLocalPosition({});
  monster->MonsterObj.SetScale(kMonsterScale);
  monster->MonsterObj.Show();
  monster->MonsterId = record.MonsterId;
  monster->MonsterLevel = record.Level;
  idMonsters.Put(record.MonsterId, monster);
  Publish(Msg::RefreshUI, monster->MonsterObj);
}

void MonsterComponent::OnVerdict(const Actor_AttackMonster& verdict) {
  const Ref<MonsterZo> monster = Get(verdict.MonsterId);
  if (!monster || verdict.Error != 0) {
    return;
  }
  if (verdict.IsDead) {
    CoinEffects::ShowExplosion(monster->Body.WorldPosition());
    StartInBattle(OnMonsterDead(monster, true));
  } else {
    CoinEffects::ShowNet(monster->Body.WorldPosition());
    monster->Shake();
  }
}

Routine MonsterComponent::OnMonsterDead(Ref<MonsterZo> monster, bool isAutoRefresh) {
  // A monster that has been retired already, or whose id now belongs to another, stops here, so a
  // kill throws its coins only once.
  if (Get(monster->MonsterId) != monster) {
    co_return;
  }
  // A killed monster stays in sight while its death plays, but must no longer answer taps.
  monster->characterClick->OnMouseClick.Clear();
  // Not Remove, which would dispose the monster and destroy its model before the death could play.
  idMonsters.RemoveNoDispose(monster->MonsterId);
  if (isAutoRefresh) {
    FlyingComponent::Instance()->ShowCoins(monster->MonsterObj.WorldPosition(),
                                           CoinsFor(monster->MonsterLevel));
    // A monster disposes itself after its death without leaving this list, so finished ones are
    // swept out before another joins.
    std::erase_if(dying, [](const Ref<MonsterZo>& earlier) { return earlier->IsDisposed(); });
    dying.push_back(monster);
  }
  monster->PlayDeadAnim(isAutoRefresh);
}

void MonsterComponent::OnUseItem(const Actor_UseItem& answer) {
  if (HeroMode::IsOn() && answer.Error == 0 && answer.ItemId == ItemIdType::FrenzyCard) {
    // 125 ms against 500 is four times the normal pace, kept up for Value seconds. Saturate holds
    // a Value beyond int at int's limit.
    currentAttackPeriod = KuangBaoAttackPeriod;
    StartInBattle(OnCloseKuangBaoState(Saturate<int>(answer.Value)));
  }
}

Routine MonsterComponent::OnCloseKuangBaoState(int seconds) {
  co_await Seconds(seconds);
  currentAttackPeriod = baseAttackPeriod;
}

void MonsterComponent::Clear() {
  idMonsters.RemoveAll();
  for (const Ref<MonsterZo>& monster : std::exchange(dying, {})) {
    monster->Dispose();
  }
  // A battle can end in mid-frenzy, and the next one must start at the normal pace.
  currentAttackPeriod = baseAttackPeriod;
}

void MonsterComponent::OnDispose() {
  idMonsters = {};
  ResignInstance();
}

}  // namespace ZoHotfix

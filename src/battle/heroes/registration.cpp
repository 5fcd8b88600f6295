/*
 * Enters the Awake methods of the heroes' types in the type table and ties events and a push to
 * their code. One function serves ZoModel, the other ZoHotfix. The push leads to HeroMode::Begin,
 * which runs BatteryLoadAll, and the watcher here hands that list to BatteryComponent.
 */
#include "battle/heroes/registration.h"

#include "battle/heroes/background_component.h"
#include "battle/heroes/battery_component.h"
#include "battle/heroes/cannon_multiple.h"
#include "battle/heroes/damage_text.h"
#include "battle/heroes/hero_mode.h"
#include "battle/heroes/monster_component.h"
#include "battle/heroes/progress_bar.h"
#include "battle/heroes/user_plane.h"
#include "core/components/event_id_type.h"
#include "core/components/type_table.h"
#include "core/kw_debug.h"
#include "net/hotfix/push.h"

void ZoModel::RegisterHeroes(TypeTable& types) {
  types.Awake(&DamageText::Awake);
  types.Awake(&DamageTextComponent::Awake);
}

namespace ZoHotfix {
namespace {

class BatteryLoadAllEvent_NotifyWatcher : public AEvent<std::vector<BatteryInfo>> {
  void Run(std::vector<BatteryInfo> batterys) override {
    KwDebug::LogFormat("BatteryLoadAllEvent_NotifyWatcher:{0}", batterys.size());
    // Needs a live BatteryComponent; HeroMode::Begin sees to that by building the stage before it
    // runs the event.
    BatteryComponent::Instance()->LoadAllBattery(batterys);
  }
};

// Takes an id and its new state and changes nothing: only the server's answers seat or unlock.
class StateEvent_NotifyWatcher : public AEvent<int, bool> {
  void Run(int /*id*/, bool /*state*/) override {}
};

}  // namespace

// The Awake signatures differ: MonsterComponent wakes with nothing, MonsterZo with its clone and
// HeroZo with its parent node.
void RegisterHeroes(TypeTable& types) {
  types.Awake(&MonsterComponent::Awake);
  types.Awake(&MonsterZo::Awake);
  types.Awake(&BackgroundComponent::Awake);
  types.Awake(&BatteryComponent::Awake);
  types.Awake(&BatterySeat::Awake);
  types.Awake(&HeroZo::Awake);
  types.Awake(&CannonMultipleComponent::Awake);
  types.Awake(&CannonMultiple::Awake);
  types.Awake(&ProgressBarComponent::Awake);
  types.Awake(&ProgressBar::Awake);
  types.Awake(&UserPlaneConponent::Awake);
  // The same watcher is entered for three events, so any work put into its Run would be done for
  // all three.
  types.Event<StateEvent_NotifyWatcher>(EventIdType::BatteryInBattle);
  types.Event<BatteryLoadAllEvent_NotifyWatcher>(EventIdType::BatteryLoadAll);
  types.Event<StateEvent_NotifyWatcher>(EventIdType::BatteryUnLock);
  types.Event<StateEvent_NotifyWatcher>(EventIdType::CannonMultipleUnLock);
  AddPushHandler(types, typeid(Actor_GameStartMonster_Ntt), [] { HeroMode::Begin(); });
}

}  // namespace ZoHotfix

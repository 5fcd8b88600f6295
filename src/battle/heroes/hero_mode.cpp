/*
 * Switches a running battle over to the heroes and winds the mode up when the battle ends. Begin
 * builds the stage if there is none, puts the plane's parts to rest, seats the heroes anew and
 * opens the main window. End, bound to the battle through the holder, hides the stage, clears the
 * monsters and closes the windows. Both share one global State, whose isOn also decides whether
 * MonsterComponent accepts a list.
 */
#include "battle/heroes/hero_mode.h"

#include "battle/field/battle_span.h"
#include "battle/field/game_background_component.h"
#include "battle/field/player_component.h"
#include "battle/field/touch_fire_component.h"
#include "battle/heroes/background_component.h"
#include "battle/heroes/battery_component.h"
#include "battle/heroes/cannon_multiple.h"
#include "battle/heroes/monster_component.h"
#include "battle/model/map_helper.h"
#include "core/components/event_id_type.h"
#include "core/components/game.h"
#include "ui/window/open.h"
#include "ui/window/ui_manager.h"

namespace ZoHotfix::HeroMode {
namespace {

using enum WinEnum;

// Loaded before they are shown, because they listen from then on.
constexpr WinEnum kWindows[] = {Win_Main, Win_Battery, Win_Pocket, Win_CannonMultiple,
                                Win_HeroInfos};

struct State {
  // Holds the components' view objects.
  Node stage;
  bool isOn = false;
};

void End() {
  auto& [stage, isOn] = Global<State>();
  // A later battle may end without the mode having begun; then there is nothing to undo.
  if (!std::exchange(isOn, false)) {
    return;
  }
  stage.Hide();
  MonsterComponent::Instance()->Clear();
  for (const WinEnum window : kWindows) {
    CloseWindow(window);
  }
}

Node BuildStage() {
  // The battle shows the holder; only this mode shows the stage.
  const Node holder = Node::Create("HeroMode", GlobalNode());
  BindToBattle(holder, &End);
  const Node stage = Node::Create("Stage", holder);
  const Ref<Scene> scene = Game::Scene();
  scene->AddComponent<BackgroundComponent>()->ViewObject.SetParent(stage);
  scene->AddComponent<BatteryComponent>()->ViewObject.SetParent(stage);
  scene->AddComponent<MonsterComponent>()->ViewObject.SetParent(stage);
  scene->AddComponent<CannonMultipleComponent>()->ViewObject.SetParent(stage);
  UIManager::Inst()->LoadWindows(kWindows);
  return stage;
}

// The next battle brings all of it back.
void RestThePlane() {
  TouchFireComponent::Instance()->IsResting = true;
  PlayerComponent::Instance()->ViewObject.Hide();
  GameBackgroundComponent::Instance()->ViewObject.Hide();
}

}  // namespace

bool IsOn() {
  return Global<State>().isOn;
}

void Begin() {
  auto& [stage, isOn] = Global<State>();
  if (isOn || !IsInBattle()) {
    return;
  }
  // The Instance() calls on the hero components further down rely on this having run.
  if (!stage) {
    stage = BuildStage();
  }
  // Set before the heroes load and the window opens, so that whatever these set off finds the mode
  // on.
  isOn = true;
  stage.Show();
  RestThePlane();
  // End leaves the heroes seated, and LoadAllBattery does not check whether a hero's own seat is
  // held, so the old ones must go first.
  BatteryComponent::Instance()->UnseatAll();
  Game::EventSystem()->Run(EventIdType::BatteryLoadAll, MapHelper::BatteryInfos());
  OpenWindow(Win_Main, UILayer::Bottom);
}

}  // namespace ZoHotfix::HeroMode

// A player in battle, under an empty sky unless the test fills it.
#pragma once

#include "account/model/user_component.h"
#include "battle/field/fire_component.h"
#include "battle/field/plane_component.h"
#include "battle/field/player_component.h"
#include "battle/field/targets.h"
#include "battle/field/touch_fire_component.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "game_support/game_test.h"
#include "standin/features/battle.h"
#include "ui/screens/navigation.h"

namespace ZoHotfix {

class FieldTest : public Testing::GameTest {
 protected:
  // The veteran's.
  static constexpr int64_t kStake = 1000;
  // On no control of the HUD.
  static constexpr Vec2 kOpenSky{0, -100};

  void SetUp() override {
    GameTest::SetUp();
    LogIn(account);
    Enter();
    EmptyTheSky();
  }

  // Until the HUD's loading has passed.
  void Enter(int players = 1) {
    MapHelper::EnterBattle(players);
    Wait(2);
  }

  void EmptyTheSky() {
    Me().State<Server::Battle>().quietUntil = 1e9;
    Planes().ClearGroup();
    Wait(0.1);
    Planes().ClearAllPlane(PlaneComponent::kEveryLevel);
    Server().ForgetReceived();
  }

  template <class Message>
  void Push(const Message& message) {
    Me().Push(message);
    Wait(0.05);
  }

  // A target that the server knows nothing of. Without a route it stands at the centre.
  Ref<Plane> Spawn(const std::string& id, const std::string& model, Actor_NewPlane plane = {}) {
    plane.ObjectId = id;
    plane.PlaneTemplate = "Templates/Plane/" + model;
    Push(plane);
    return Target(id);
  }

  // One bullet, from under the centre, and the time for it to get there and be judged.
  void ShootOnce() {
    Down(kOpenSky);
    Wait(0.05);
    Up();
    Wait(0.3);
  }

  static PlaneComponent& Planes() { return *PlaneComponent::Instance(); }
  static FireComponent& Guns() { return *FireComponent::Instance(); }
  static TouchFireComponent& Trigger() { return *TouchFireComponent::Instance(); }
  static Ref<Plane> Target(const std::string& id) { return Planes().LiveTargets().Find(id); }
  static int64_t ShownGold() { return UserComponent::Instance()->User->Gold; }
  int64_t OwnId() { return Me().profile.UserId; }

  std::string account = "veteran";
};

}  // namespace ZoHotfix

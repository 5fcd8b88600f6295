/*
 * Tests the player registry and the routine manager, which both work only while the scene holds
 * them: removing the registry disposes its players, and destroying the manager's node stops its
 * routines.
 */
#include "core/components/game.h"
#include "shell/model/player.h"
#include "shell/model/routine_mgr.h"
#include "shell/registration.h"
#include "support/engine_test.h"

namespace ZoModel {
namespace {

using ModelServicesTest = Testing::EngineTest;

// Counts before it first waits, so a routine that is started at all has counted to 1. The
// reference is taken by value, which keeps the counter alive in the coroutine.
Routine CountFrames(Ref<int> count) {
  while (true) {
    ++*count;
    co_await NextFrame();
  }
}

TEST_F(ModelServicesTest, TheRegistryDisposesOnlyThePlayersStillInIt) {
  TypeTable types;
  RegisterShell(types);
  Game::EventSystem()->Add(DLLType::Model, types);
  const auto registry = Game::Scene()->AddComponent<PlayerComponent>();
  const Ref<Player> stays = PlayerFactory::Create(1);
  const Ref<Player> leaves = PlayerFactory::Create(2);
  EXPECT_EQ(PlayerComponent::Instance()->Get(2), leaves);
  EXPECT_THROW(registry->Add(stays), std::invalid_argument);

  // A player taken out no longer belongs to the registry and outlives it.
  registry->Remove(2);
  Game::Scene()->RemoveComponent<PlayerComponent>();
  EXPECT_TRUE(stays->IsDisposed());
  EXPECT_FALSE(leaves->IsDisposed());
  EXPECT_FALSE(PlayerComponent::Instance());
}

TEST_F(ModelServicesTest, RoutinesRunOnlyWhileTheSceneHasTheirManager) {
  const auto count = MakeRef<int>(0);
  EXPECT_FALSE(RoutineMgr::StartRoutine(CountFrames(count)).IsRunning());
  EXPECT_EQ(*count, 0);

  const Node host = Node::Create("Host");
  host.Add<RoutineMgr>();
  RoutineMgr::StartRoutine(CountFrames(count));
  // No frame has run yet, so the 1 below comes from the start alone.
  host.DestroyNow();
  RunFrames(2);
  EXPECT_EQ(*count, 1);
}

}  // namespace
}  // namespace ZoModel

/*
 * Fills the type tables with the core's rows, then starts both layers and hooks the model's passes
 * into the frame.
 */
#include "core_support/core_test.h"

#include "core/bus/data_listener_component.h"
#include "core/kw_debug.h"
#include "core/registration.h"
#include "core/tasks/synchronization_context.h"
#include "core/tasks/timer_component.h"
#include "engine/frame.h"

namespace Testing {

using namespace ZoModel;

CoreTest::CoreTest() {
  ZoModel::RegisterCore(modelTypes);
  ZoHotfix::RegisterCore(hotfixTypes);
}

void CoreTest::StartLayers() {
  GlobalNode().Add<KwDebug>();
  Game::EventSystem()->Add(DLLType::Model, modelTypes);
  Game::Scene()->AddComponent<TimerComponent>();
  HotfixTypes() = hotfixTypes;
  ZoHotfix::Game::Scene()->AddComponent<ZoHotfix::DataListenerComponent>();

  // Posts run before the update pass, so a component that a post creates can already be updated in
  // the same frame.
  EveryFrame(FramePhase::Update, [] {
    OneThreadSynchronizationContext::Instance()->Update();
    Game::EventSystem()->Update();
  });
  EveryFrame(FramePhase::LateUpdate, [] { Game::EventSystem()->LateUpdate(); });
}

}  // namespace Testing

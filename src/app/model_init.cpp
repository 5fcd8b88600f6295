/*
 * Brings the model layer up in OnStart, hands control to the hotfix layer, and then passes the
 * engine's frame callbacks on to the event system. The model's types are registered before the
 * scene's components are added, and both are done before the hotfix code is entered.
 */
#include "app/model_init.h"

#include "app/hotfix_init.h"
#include "app/tables.h"
#include "core/components/game.h"
#include "core/log.h"
#include "core/tasks/synchronization_context.h"
#include "shell/script/script_vm_helper.h"
#include "shell/script/script_vm_setup.h"

namespace ZoModel {

namespace {

void ReplaceSceneComponents() {
  const auto components = App::ModelComponents();
  // All the listed components are removed before the first is added, so no new one starts beside
  // an old one.
  for (const ComponentType* type : components) {
    Game::Scene()->RemoveComponent(type->info);
  }
  for (const ComponentType* type : components) {
    Game::Scene()->AddComponent(*type);
  }
}

}  // namespace

void Hotfix::LoadHotfixAssembly() {
  Log::Debug("当前使用的是ScriptVm模式");
  // With a script domain, the entry is bound by name; without one, it is the linked function.
  // GotoHotfix calls whatever is stored here, so this runs first.
  if (const auto domain = KwFramework::ScriptVmHelper::AppDomain()) {
    const auto method = MakeRef<ScriptVmStaticMethod>(domain, "ZoHotfix.Init", "Start", 0);
    start = [method] { method->Run(); };
  } else {
    start = &ZoHotfix::Init::Start;
  }
}

void Init::OnStart() {
  Log::Guarded([this] {
    Console::Info("Zo Model Init Add Component");
    // Its first use makes this thread the main one.
    OneThreadSynchronizationContext::Instance();
    Game::EventSystem()->Add(DLLType::Model, App::MakeModelTypes());
    ReplaceSceneComponents();
    Game::Hotfix().LoadHotfixAssembly();
    Game::Hotfix().GotoHotfix();
    // Reached only if no step above has thrown.
    hasStarted = true;
  });
}

void Init::OnFrame() {
  OneThreadSynchronizationContext::Instance()->Update();
  Game::EventSystem()->Update();
}

void Init::OnLateFrame() {
  Game::EventSystem()->LateUpdate();
}

void Init::OnQuit() {
  Game::Close();
}

}  // namespace ZoModel

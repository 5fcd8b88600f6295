// Lets a script's object stand where compiled code expects one of its own classes.
#pragma once

#include <optional>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "shell/launcher/game_start.h"
#include "shell/script/script_domain.h"

namespace KwFramework {

// A method that is looked up at its first call only, and does nothing when the object lacks it.
class ForwardedMethod {
 public:
  explicit ForwardedMethod(const char* name) : name(name) {}
  void CallOn(const Ref<ScriptObject>& object);

 private:
  const char* name;
  std::optional<Ref<ScriptObject>> found;
};

class IGameStartAdapter final : public IGameStart {
 public:
  explicit IGameStartAdapter(Ref<ScriptObject> instance) : instance(std::move(instance)) {}

  void Start() override { start.CallOn(instance); }
  void Update() override { update.CallOn(instance); }
  void LateUpdate() override { lateUpdate.CallOn(instance); }

  const Ref<ScriptObject> instance;

 private:
  ForwardedMethod start{"Start"};
  ForwardedMethod update{"Update"};
  ForwardedMethod lateUpdate{"LateUpdate"};
};

// A clone of its node does not get a copy.
class EngineBehaviourAdapter final : public Behaviour {
 public:
  explicit EngineBehaviourAdapter(Ref<ScriptObject> instance) : instance(std::move(instance)) {}
  EngineBehaviourAdapter(const EngineBehaviourAdapter&) = delete;

  const Ref<ScriptObject> instance;

 private:
  void OnWake() override { awake.CallOn(instance); }
  void OnStart() override { start.CallOn(instance); }
  void OnFrame() override { update.CallOn(instance); }

  ForwardedMethod awake{"Awake"};
  ForwardedMethod start{"Start"};
  ForwardedMethod update{"Update"};
};

// Gives scripts StartRoutine, which runs a function as a routine. It may yield nothing to wait a
// frame, a number of seconds, or a web request, whose text is then the result of the yield.
void RegisterRoutineAdapter(ScriptDomain& domain);
// Gives a node's handle AddComponent.
void RegisterBehaviourAdapter(ScriptDomain& domain);

namespace AdapterRegister {
void RegisterCrossBindingAdaptor(ScriptDomain& domain);
}

}  // namespace KwFramework

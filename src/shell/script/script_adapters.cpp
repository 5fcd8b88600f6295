#include "shell/script/script_adapters.h"

#include "engine/web/web.h"

namespace KwFramework {

namespace {

// Turns a function into its step: that runs it to the next yield, and gives what it then waits for.
// False is the end, and true the next frame.
constexpr std::string_view kMakeStep = R"(
return function(body)
  local resume = coroutine.wrap(function() body() return false end)
  return function(...)
    local wait = resume(...)
    return wait == nil or wait
  end
end
)";

Routine RunSteps(Ref<ScriptObject> step) {
  std::vector<Value> results;
  while (true) {
    const Value wait = step->Call(std::exchange(results, {}));
    if (const auto* request = wait.TryAs<WebRequest>()) {
      const WebResponse answer = co_await *request;
      results = answer.Succeeded() ? std::vector<Value>{answer.body}
                                   : std::vector<Value>{nullptr, answer.error};
    } else if (!wait.TryAs<bool>()) {
      co_await Seconds(NumberOf(wait));
    } else if (wait.As<bool>()) {
      co_await NextFrame();
    } else {
      co_return;
    }
  }
}

}  // namespace

void ForwardedMethod::CallOn(const Ref<ScriptObject>& object) {
  if (!found) {
    found = object->FindMethod(name);
  }
  if (*found) {
    (*found)->Call({object});
  }
}

void RegisterRoutineAdapter(ScriptDomain& domain) {
  const Value makeStep = domain.Load(kMakeStep, "routines");
  domain.Bind("", "StartRoutine", [makeStep](const Ref<ScriptObject>& body) {
    return Start(RunSteps(ValueCast<Ref<ScriptObject>>(makeStep.As<ScriptObject>().Call({body}))));
  });
  domain.Bind("", "StopRoutine", [](const RoutineHandle& routine) { routine.Stop(); });
}

void RegisterBehaviourAdapter(ScriptDomain& domain) {
  domain.Bind(ScriptDomain::kHandleMethods, "AddComponent",
              [](Node node, const Ref<ScriptObject>& type) {
                const Ref<ScriptObject> instance = type->Domain()->Instantiate(type);
                instance->Set("node", node);
                node.Add<EngineBehaviourAdapter>(instance);
                return instance;
              });
}

void AdapterRegister::RegisterCrossBindingAdaptor(ScriptDomain& domain) {
  RegisterBehaviourAdapter(domain);
  RegisterRoutineAdapter(domain);
}

}  // namespace KwFramework

#include "shell/script/script_bindings.h"

#include "core/bus/data_listener.h"
#include "core/components/game.h"
#include "core/helpers/static_method.h"
#include "core/text/json_helper.h"
#include "engine/web/web.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "shell/ienumerator_tool.h"
#include "shell/launcher/ui_component_types.h"
#include "shell/script/script_adapters.h"
#include "shell/settings/config.h"

namespace KwFramework {

namespace {

using Scripted = Ref<ScriptObject>;
using Words = const std::string&;
constexpr const char* kHandle = ScriptDomain::kHandleMethods;

// Weak, as the widget may hold the very function that holds this.
struct Widget {
  template <class T>
  Ref<T> As() const {
    return behaviour.Lock().As<T>();
  }

  WeakRef<Behaviour> behaviour;
};

template <class... Args>
Callback<Args...> CallbackTo(const Scripted& function) {
  return [function](Args... args) { function->Call({args...}); };
}

Value OrNil(Node node) {
  return node ? Value(node) : Value();
}

// By a widget's full name, or by a class of the script's.
Value GetComponent(Node node, const Value& type) {
  if (const auto* name = type.TryAs<std::string>()) {
    const auto found = ScriptVmHelper::UIComponentTypes().find(*name);
    if (found == ScriptVmHelper::UIComponentTypes().end()) {
      throw MissingObjectError("there is no class of widget " + *name);
    }
    const Ref<Behaviour> widget = found->second.findOn(node);
    return widget ? Value(Widget{widget}) : Value();
  }
  for (const Ref<Behaviour>& behaviour :
       std::vector(node.Behaviours().begin(), node.Behaviours().end())) {
    const auto adapter = behaviour.As<EngineBehaviourAdapter>();
    if (adapter && adapter->instance->IsInstanceOf(type.As<ScriptObject>())) {
      return adapter->instance;
    }
  }
  return {};
}

Value CallCompiled(Arguments arguments) {
  constexpr size_t kNames = 2;
  if (arguments.size() < kNames) {
    throw std::invalid_argument("Compiled takes a class's name and a method's");
  }
  Words type = arguments[0].As<std::string>();
  Words name = arguments[1].As<std::string>();
  for (const StaticMethodRow& row : HotfixTypes().RowsOf<StaticMethodRow>()) {
    if (row.type == type && row.name == name && row.paramsCount == arguments.size() - kNames) {
      row.invoke(arguments.subspan(kNames));
      return {};
    }
  }
  throw MissingObjectError(Format("there is no compiled method {0}.{1}", type, name));
}

void BindVector(ScriptDomain& domain, const std::string& name, Vec2 (Node::*get)() const,
                void (Node::*set)(Vec2) const) {
  domain.Bind(kHandle, name, [&domain, get](Node node) {
    const Vec2 vector = (node.*get)();
    return domain.FromDocument(
        Document::From(std::map<std::string, float>{{"x", vector.x}, {"y", vector.y}}));
  });
  domain.Bind(kHandle, "Set" + name, [set](Node node, const Scripted& vector) {
    const auto along = [&](const char* axis) {
      return static_cast<float>(NumberOf(vector->Get(axis)));
    };
    (node.*set)({along("x"), along("y")});
  });
}

}  // namespace

void ScriptVmDelegateHelper::Register(ScriptDomain& domain) {
  domain.Bind(kHandle, "OnClick", [](const Widget& button, const Scripted& function) {
    button.As<Button>()->OnClick(CallbackTo(function));
  });
  domain.Bind(kHandle, "OnChange", [](const Widget& widget, const Scripted& function) {
    if (const Ref<Toggle> toggle = widget.As<Toggle>()) {
      toggle->OnChange(CallbackTo<bool>(function));
    } else {
      widget.As<Slider>()->OnChange(CallbackTo<float>(function));
    }
  });
  domain.Bind("", "WaitingForExec", [](double seconds, const Scripted& function) {
    IEnumeratorTool::WaitingForExec(seconds, CallbackTo(function));
  });

  using DataListener::DataListenerServer::GetService;
  domain.Bind("Bus", "Listen", [](Words service, Words key, const Scripted& function) {
    GetService(service)->AddData(key);
    GetService(service)->AddListener(key,
                                     [function](const Value& value) { function->Call({value}); });
  });
  domain.Bind("Bus", "Publish", [](Words service, Words key, const Value& value) {
    GetService(service)->Publish(key, value);
  });
}

void RegisterValueTypeBinders(ScriptDomain& domain) {
  BindVector(domain, "LocalPosition", &Node::LocalPosition, &Node::SetLocalPosition);
  BindVector(domain, "Scale", &Node::Scale, &Node::SetScale);
}

void RegisterBindings(ScriptDomain& domain) {
  domain.BindFunction("", "Compiled", CallCompiled);
  domain.Bind("Scene", "Find", [](Words path) { return OrNil(Node::FindAnywhere(path)); });
  domain.Bind(kHandle, "Find", [](Node node, Words path) { return OrNil(node.TryFind(path)); });
  domain.Bind(kHandle, "Name", [](Node node) { return node.Name(); });
  domain.Bind(kHandle, "IsActive", [](Node node) { return node.IsActive(); });
  domain.Bind(kHandle, "SetActive", [](Node node, bool active) { node.SetActive(active); });
  domain.Bind(kHandle, "GetComponent", &GetComponent);
  domain.Bind(kHandle, "GetText", [](const Widget& text) { return text.As<Text>()->GetText(); });
  domain.Bind(kHandle, "SetText",
              [](const Widget& text, Words value) { text.As<Text>()->SetText(value); });
  domain.Bind(kHandle, "SetEnabled", [](const Widget& widget, bool enabled) {
    widget.As<Behaviour>()->SetEnabled(enabled);
  });
  domain.Bind("Web", "Get", [](Words url) { return Web::Get(url); });
  domain.Bind("Config", "Current",
              [&domain] { return domain.FromDocument(Document::From(*Config::Current())); });
}

void RegisterJsonRedirections(ScriptDomain& domain) {
  domain.Bind("Json", "ToJson",
              [&domain](const Value& value) { return WriteJson(domain.ToDocument(value)); });
  domain.Bind("Json", "FromJson", [&domain](Words text, const Scripted& type) {
    const Value data = domain.FromDocument(ParseJson(text));
    return type ? Value(domain.Instantiate(type, data)) : data;
  });
}

}  // namespace KwFramework

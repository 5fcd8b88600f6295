// The base of every window, and of the panels that a large window is split into.
#pragma once

#include <map>
#include <vector>

#include "core/bus/bus.h"
#include "core/ordered_map.h"
#include "engine/routine/run_after.h"
#include "engine/widgets/button.h"
#include "net/hotfix/push.h"
#include "ui/services/tips.h"
#include "ui/window/ids.h"
#include "ui/window/ui_component.h"

namespace KwFramework::Quelm {

struct UIMessageData {
  // Null when the data is no T.
  template <class T>
  const T* GetData() const {
    return Data.TryAs<T>();
  }

  WinMsg Name;
  Value Data;
};

// Wherever these helpers take a `function`, it is a method of the window or a lambda that may
// capture `this`; neither runs once the window is gone.
class AWindow : public UIComponent {
 public:
  // Once, before loading: the place for Handle.
  virtual void RegisterActions() {}

  // To the sub-windows first, then to the handler, if there is one. A closed window hears too.
  void SendMessage(const UIMessageData& uiMsg);

  void Close() override;

  void RegisterSubWindow(int index, Ref<AWindow> window);
  // Empty when there is none. Throws when it is no W.
  template <class W>
  Ref<W> GetSubWindow(int index) const;
  // The first that is a W.
  template <class W>
  Ref<W> GetSubWindow() const;

 protected:
  // The function takes nothing, a `const T&`, a `const T*` if the data may be absent, or the Value.
  template <class Function>
  void Handle(WinMsg name, Function function) {
    callbackMap.insert_or_assign(name, DataListener::Listener(OwnerFor<Function>(), function));
  }

  // On the data bus, for as long as the window is loaded.
  template <class Function>
  void Listen(ZoHotfix::Msg key, Function function) {
    ZoHotfix::Listen(key, OwnerFor<Function>(), function);
  }

  // To the pushes of the method's message.
  template <class W, class Result, IMessage Message>
  void Listen(Result (W::*method)(const Message&)) {
    ZoHotfix::ListenToPush(static_cast<W*>(this), method);
  }

  // The same, but a push with an error becomes a tip and does not reach the method.
  template <class W, class Result, IMessage Message>
  void ListenForSuccess(Result (W::*method)(const Message&)) {
    Listen(ZoHotfix::KeyOfPush(Message::kOpcode), [this, method](const Message& answer) {
      if (!ZoHotfix::TipIfRefused(answer)) {
        (static_cast<W*>(this)->*method)(answer);
      }
    });
  }

  // Makes the click sound and `function(leading...)` all that the button does.
  template <class Function, class... Leading>
  void OnTap(const Ref<Button>& button, Function function, Leading... leading) {
    SetTap(*button, Sound::Click, Own(std::move(function), std::move(leading)...));
  }
  template <class Function, class... Leading>
  void OnSilentTap(const Ref<Button>& button, Function function, Leading... leading) {
    SetTap(*button, Sound::None, Own(std::move(function), std::move(leading)...));
  }
  // A tap that opens another window.
  void OpensOnTap(const Ref<Button>& button, WinEnum window);

  // Starts a routine that ends when the window closes, so that it cannot touch a later opening.
  RoutineHandle WhileOpen(Routine routine);
  template <class Function, class... Leading>
  RoutineHandle After(double seconds, Function function, Leading... leading) {
    return WhileOpen(RunAfter(seconds, Own(std::move(function), std::move(leading)...)));
  }

  // A sub-window over the child at `path`; "" is the root. Its fields are bound from there.
  template <std::derived_from<AWindow> Panel, class... Args>
  Ref<Panel> AddPanel(std::string_view path, Args&&... args) {
    const Ref<Panel> panel = MakeRef<Panel>(std::forward<Args>(args)...);
    AttachPanel(panel, Find(path));
    return panel;
  }

  // An Action of this window, for a dialog or a tween.
  template <class Function, class... Leading>
  Action Own(Function function, Leading... leading) {
    return Action(OwnerFor<Function>(), std::move(function), std::move(leading)...);
  }

 private:
  enum class Sound { None, Click };

  template <class Function>
  struct ClassOf {
    using Type = AWindow;
  };
  template <class Signature, class Class>
  struct ClassOf<Signature Class::*> {
    using Type = Class;
  };

  template <class Function>
  auto* OwnerFor() {
    return static_cast<typename ClassOf<Function>::Type*>(this);
  }

  static void SetTap(Button& button, Sound sound, Action action);
  void AttachPanel(const Ref<AWindow>& panel, Node node);
  void EndRoutines();

  std::map<WinMsg, DataListener::Listener> callbackMap;
  OrderedMap<int, Ref<AWindow>> subWindowsMap;
  std::vector<RoutineHandle> openRoutines;
};

template <class W>
Ref<W> AWindow::GetSubWindow(int index) const {
  const Ref<AWindow>* window = subWindowsMap.TryGet(index);
  if (window && !window->template As<W>()) {
    ThrowInvalidCast(typeid(AWindow), typeid(W));
  }
  return window ? window->template As<W>() : nullptr;
}

template <class W>
Ref<W> AWindow::GetSubWindow() const {
  for (const auto& [index, window] : subWindowsMap) {
    if (Ref<W> found = window.template As<W>()) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace KwFramework::Quelm

namespace ZoHotfix {
using KwFramework::Quelm::AWindow;
using KwFramework::Quelm::UIMessageData;
}  // namespace ZoHotfix

// Sits on "Global", and passes on the host's callbacks and the application's pauses.
#pragma once

#include "engine/host/host.h"
#include "engine/kit/signal.h"
#include "engine/scene/behaviour.h"

class GameSdkMgr : public Engine::Behaviour, public Engine::HostCallbackReceiver {
 public:
  void OnHostCallback(std::string_view name, const std::string& text) override;

  // A result code, which is 0 on success, "|" and a payload.
  Engine::Signal<const std::string&> OnWxLoginCallback;
  Engine::Signal<const std::string&> OnWxPayCallback;
  Engine::Signal<const std::string&> OnAliPayCallback;
  Engine::Signal<> OnEnterBackGround;
  Engine::Signal<> OnExitBackGround;

 private:
  void OnPause(bool paused) override;
};

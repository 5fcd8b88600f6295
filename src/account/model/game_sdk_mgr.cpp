/*
 * Passes each host callback, matched by its exact name, to its signal with the text unchanged;
 * other names are dropped. Pauses raise the background or foreground signal.
 */
#include "account/model/game_sdk_mgr.h"

void GameSdkMgr::OnHostCallback(std::string_view name, const std::string& text) {
  if (name == "wxLoginCallback") {
    OnWxLoginCallback.Raise(text);
  } else if (name == "wxPayCallback") {
    OnWxPayCallback.Raise(text);
  } else if (name == "aliPayCallback") {
    OnAliPayCallback.Raise(text);
  }
}

void GameSdkMgr::OnPause(bool paused) {
  Engine::Console::Info(paused ? "进入后台" : "进入前台");
  (paused ? OnEnterBackGround : OnExitBackGround).Raise();
}

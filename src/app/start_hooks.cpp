/*
 * Logs two steps of the start and keeps a shared flag, set by the hotfix hook and read by IsAwake;
 * RegisterStartHooks enters each hook in the type table under its own index.
 */
#include "app/start_hooks.h"

#include "core/kw_debug.h"
#include "engine/kit/global.h"

namespace App {

using namespace KwFramework;

namespace {

struct HotfixHookState {
  bool isAwake = false;
};

}  // namespace

void LocalGameStart::Start() {
  KwDebug::Log("主工程代码启动!", "red");
}

bool HotfixGameStart::IsAwake() {
  return Global<HotfixHookState>().isAwake;
}

void HotfixGameStart::Start() {
  KwDebug::Log("启动器1 启动成功!", "red");
  Global<HotfixHookState>().isAwake = true;
}

void RegisterStartHooks(ZoHotfix::TypeTable& types) {
  types.Add(GameStartAtrribute::Of<LocalGameStart>(GameStartIndex::Local));
  types.Add(GameStartAtrribute::Of<HotfixGameStart>(GameStartIndex::Hotfix));
}

}  // namespace App

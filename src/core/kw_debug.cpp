#include "core/kw_debug.h"

#include "engine/console.h"
#include "engine/kit/global.h"

using namespace Engine;

namespace {

struct LogSwitch {
  bool isOn = false;
};

}  // namespace

bool KwDebug::IsLog() {
  return Global<LogSwitch>().isOn;
}

void KwDebug::Log(std::string_view message) {
  if (IsLog()) {
    Console::Info(message);
  }
}

void KwDebug::Log(std::string_view message, std::string_view color) {
  LogFormat("<color={0}>{1}</color>", color, message);
}

void KwDebug::LogError(std::string_view message) {
  if (IsLog()) {
    Console::Error(message);
  }
}

void KwDebug::OnWake() {
  OnFrame();
}

void KwDebug::OnFrame() {
  Global<LogSwitch>().isOn = isLog;
}

// The launcher framework's log, which is silent unless a KwDebug in the scene switches it on.
#pragma once

#include "core/text/format.h"
#include "engine/scene/behaviour.h"

class KwDebug : public Engine::Behaviour {
 public:
  explicit KwDebug(bool isLog = true) : isLog(isLog) {}

  // The switch in force: `isLog` as of the behaviour's last frame.
  static bool IsLog();

  static void Log(std::string_view message);
  static void Log(std::string_view message, std::string_view color);
  static void LogError(std::string_view message);

  static void LogFormat(std::string_view pattern, const auto&... args) {
    if (IsLog()) {
      Log(ZoModel::Format(pattern, args...));
    }
  }

  bool isLog;

 private:
  void OnWake() override;
  void OnFrame() override;
};

// The kinds of process that a piece of configuration can be meant for, as flags.
#pragma once

#include <array>
#include <cstdint>

#include "core/namespaces.h"

namespace ZoModel {

enum class AppType : int32_t {
  None = 0,
  Manager = 1,
  Realm = 1 << 1,
  Gate = 1 << 2,
  Http = 1 << 3,
  DB = 1 << 4,
  Location = 1 << 5,
  Map = 1 << 6,
  BenchmarkWebsocketServer = 1 << 26,
  BenchmarkWebsocketClient = 1 << 27,
  Robot = 1 << 28,
  Benchmark = 1 << 29,
  ClientH = 1 << 30,
  ClientM = 1 << 31,
  AllServer = Manager | Realm | Gate | Http | DB | Location | Map | BenchmarkWebsocketServer,
};

constexpr AppType operator|(AppType a, AppType b) {
  return AppType{static_cast<int32_t>(a) | static_cast<int32_t>(b)};
}

namespace AppTypeHelper {

constexpr std::array<AppType, 3> GetServerTypes() {
  return {AppType::Manager, AppType::Realm, AppType::Gate};
}

// Whether the two share a flag.
constexpr bool Is(AppType a, AppType b) {
  return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

}  // namespace AppTypeHelper
}  // namespace ZoModel

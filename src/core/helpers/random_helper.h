// Random numbers, from the engine's one generator.
#pragma once

#include "core/namespaces.h"
#include "engine/random.h"

namespace ZoModel::RandomHelper {

// lower <= n < upper; `lower` when the two are equal. Throws when lower > upper.
inline int RandomNumber(int lower, int upper) {
  return Random::Range(lower, upper);
}

inline uint64_t RandUInt64() {
  return Random::Bits();
}

inline int64_t RandInt64() {
  return static_cast<int64_t>(Random::Bits());
}

}  // namespace ZoModel::RandomHelper

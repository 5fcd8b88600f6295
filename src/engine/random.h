// The one source of chance. It is seeded by the system unless a run is to be repeatable.
#pragma once

#include <cstdint>

namespace Engine::Random {

void Seed(uint64_t seed);

uint64_t Bits();
// lower <= n < upper; `lower` when the two are equal. Throws when lower > upper.
int Range(int lower, int upper);
float Between(float lower, float upper);

}  // namespace Engine::Random

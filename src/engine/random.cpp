/*
 * Draws from one shared 64-bit Mersenne Twister, so after Seed the same calls in the same order
 * give the same numbers.
 */
#include "engine/random.h"

#include <random>
#include <stdexcept>

#include "engine/kit/global.h"

namespace Engine::Random {
namespace {

struct State {
  std::mt19937_64 generator{std::random_device{}()};
};

std::mt19937_64& Generator() {
  return Global<State>().generator;
}

}  // namespace

void Seed(uint64_t seed) {
  Generator().seed(seed);
}

uint64_t Bits() {
  return Generator()();
}

int Range(int lower, int upper) {
  if (lower > upper) {
    throw std::invalid_argument("the lower bound of a random number exceeds the upper");
  }
  // Range(0, 3) gives 0, 1 or 2. Equal bounds are handled apart, as upper - 1 would lie below
  // lower.
  return lower == upper ? lower : std::uniform_int_distribution(lower, upper - 1)(Generator());
}

float Between(float lower, float upper) {
  return lower + (upper - lower) * std::uniform_real_distribution<float>()(Generator());
}

}  // namespace Engine::Random

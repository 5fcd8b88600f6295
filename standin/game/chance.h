// The server's luck: the same seed deals the same game on every machine.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace Server {

class Chance {
 public:
  explicit Chance(uint64_t seed) : generator(seed) {}

  // Both ends included.
  template <std::integral T>
  T Between(T low, std::type_identity_t<T> high) {
    return low + static_cast<T>(generator() % (static_cast<uint64_t>(high - low) + 1));
  }

  // From 0 up to, but not including, 1.
  double Fraction() { return static_cast<double>(generator() >> 11) * 0x1p-53; }
  bool Happens(double probability) { return Fraction() < probability; }

  // The list is not empty.
  auto& Pick(auto& list) { return list[Between<size_t>(0, std::size(list) - 1)]; }

  void Shuffle(auto& list) {
    for (size_t count = std::size(list); count > 1; --count) {
      std::swap(list[count - 1], list[Between<size_t>(0, count - 1)]);
    }
  }

 private:
  std::mt19937_64 generator;
};

}  // namespace Server

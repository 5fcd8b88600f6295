// Fills a message as a hostile or broken server would: fields left empty, at the ends of their
// range, or random; strings too long or not UTF-8; lists empty or huge.
#pragma once

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/fields.h"
#include "net/framing/packet.h"

namespace Testing {

enum class Hostility {
  // What a default message encodes to: nothing at all.
  Empty,
  // Each field at an end of its range, or empty, or random.
  Extreme,
  // Small numbers, believable texts and short lists, so that handlers get past their first check.
  Random,
};

class HostileFields {
 public:
  HostileFields(std::mt19937_64& chance, Hostility hostility)
      : chance(chance), hostility(hostility) {}

  // One that the connection can carry: a server cannot send a larger one.
  template <ZoModel::Record T>
  T Make() {
    for (int attempt = 0; attempt < kAttempts && hostility != Hostility::Empty; ++attempt) {
      T message;
      elements = 0;
      FillRecord(message, 0);
      if (message.CalculateSize() + ZoModel::Packet::MessageIndex <=
          ZoModel::Packet::MaxPacketSize2) {
        return message;
      }
    }
    return T{};
  }

 private:
  // Huge lists stop here, so that one message stays below a few megabytes.
  static constexpr int kElementBudget = 20'000;
  static constexpr int kDeepest = 4;
  static constexpr int kAttempts = 5;

  template <ZoModel::Record T>
  void FillRecord(T& record, int depth) {
    T::VisitFields(record, [&](ZoModel::Field field, auto& member) { Fill(member, field, depth); });
  }

  template <class T>
  void Fill(T& member, ZoModel::Field field, int depth) {
    if constexpr (ZoModel::Record<T>) {
      FillRecord(member, depth + 1);
    } else if constexpr (std::is_same_v<T, std::string>) {
      member = Text();
    } else if constexpr (std::is_same_v<T, bool>) {
      member = Roll(2) == 0;
    } else if constexpr (std::is_floating_point_v<T>) {
      member = Real<T>();
    } else if constexpr (std::is_integral_v<T>) {
      member = Integer<T>(field);
    } else if constexpr (std::is_enum_v<T>) {
      member = static_cast<T>(Integer<std::underlying_type_t<T>>(field));
    } else if constexpr (ZoModel::ListField<T>) {
      for (int count = ListLength(depth); count > 0; --count) {
        typename T::value_type element{};
        Fill(element, field, depth + 1);
        member.push_back(element);
      }
    } else {
      static_assert(ZoModel::OptionalField<T>);
      member.reset();
      if (depth < kDeepest && Roll(4) != 0) {
        member.emplace();
        Fill(*member, field, depth);
      }
    }
  }

  bool IsExtreme() { return hostility == Hostility::Extreme ? Roll(2) == 0 : Roll(20) == 0; }

  int Roll(int sides) { return std::uniform_int_distribution(0, sides - 1)(chance); }

  template <class T>
  T Integer(ZoModel::Field field) {
    // A push answers no call, and one that is not refused gets furthest.
    if ((field.name == "RpcId" && Roll(50) != 0) || (field.name == "Error" && Roll(5) != 0)) {
      return 0;
    }
    using Limits = std::numeric_limits<T>;
    if (IsExtreme()) {
      const T ends[] = {Limits::min(),        Limits::max(), T(Limits::min() + 1),
                        T(Limits::max() - 1), T(0),          T(-1)};
      return ends[Roll(std::size(ends))];
    }
    if (Roll(5) == 0) {
      return static_cast<T>(std::uniform_int_distribution<int64_t>(-1000, 200'000)(chance));
    }
    return static_cast<T>(Roll(44) - 3);
  }

  template <class T>
  T Real() {
    using Limits = std::numeric_limits<T>;
    if (IsExtreme()) {
      const T ends[] = {Limits::quiet_NaN(),
                        Limits::infinity(),
                        -Limits::infinity(),
                        Limits::max(),
                        Limits::lowest(),
                        Limits::denorm_min(),
                        T(0),
                        T(-1)};
      return ends[Roll(std::size(ends))];
    }
    return std::uniform_real_distribution<T>(-10, 100)(chance);
  }

  std::string Text() {
    if (IsExtreme()) {
      switch (Roll(8)) {
        case 0:
          return std::string(20'000, 'W');
        case 1: {
          std::string wide;
          for (int i = 0; i < 3000; ++i) {
            wide += "猎";
          }
          return wide;
        }
        case 2:
          return "\xc3\x28\xa0\xa1\xe2\x82\xff\xfe\xed\xa0\x80";
        case 3:
          return std::string("a\0b", 3);
        case 4:
          return "{0}{1}{99}%s%n%d}{";
        case 5:
          return "../../../../etc/passwd";
        default:
          return "";
      }
    }
    static const char* const kBelievable[] = {
        "",
        "0",
        "1",
        "100",
        "-5",
        "机长",
        "1,2,3",
        "1|2|3",
        "1_2",
        "金币",
        "#FF0000",
        "2026-12-28 21:00:00",
        "2026/1/1",
        "Templates/Plane/Plane1",
        "http://127.0.0.1:1/head.png",
        "1:100,2:5",
        "[1,2]",
        "{\"a\":1}",
        "<color=#FF0000>红</color>",
    };
    return kBelievable[Roll(std::size(kBelievable))];
  }

  int ListLength(int depth) {
    int length = 0;
    if (IsExtreme()) {
      const int roll = Roll(10);
      length = roll < 5 ? 0 : roll < 8 ? 1 : depth < 2 ? 1000 + Roll(4000) : 40;
    } else {
      length = Roll(6);
    }
    length = std::min(length, kElementBudget - elements);
    elements += length;
    return length;
  }

  std::mt19937_64& chance;
  Hostility hostility;
  int elements = 0;
};

}  // namespace Testing

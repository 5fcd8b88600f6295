// How numbers become the texts that the player reads, and texts become numbers.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/helpers/enum_helper.h"
#include "core/namespaces.h"

namespace ZoModel {

// The shortest form, in at most 7 significant digits for a float and 15 for a double: "1.5".
std::string General(float value);
std::string General(double value);

// Exactly `decimals` decimals. The digits of the general form are rounded half away from zero, so
// 1.15f reads "1.2" although the float lies just below it.
std::string Fixed(float value, int decimals);
std::string Fixed(double value, int decimals);

// At least `digits` digits: "07".
std::string ZeroPadded(int64_t value, int digits);

// The default text of a value: numbers in general form, "True" and "False", members by name.
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::integral<T>) {
    return std::to_string(value);
  } else if constexpr (std::floating_point<T>) {
    return General(value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (const std::string_view name = EnumHelper::Name(value); !name.empty()) {
        return std::string(name);
      }
    }
    return std::to_string(static_cast<int64_t>(value));
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else {
    return std::string(value);
  }
}

std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string> texts);

// Format("{0}/{1}", done, total). "{{" and "}}" are braces. Throws FormatError when the pattern
// does not fit the arguments.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FillPlaceholders(pattern, {ToText(args)...});
}

inline constexpr int64_t kWan = 10'000;
inline constexpr int64_t kYi = 100'000'000;
// The `from` of an amount that is in 万 however small it is: 8000 is "0万".
inline constexpr int64_t kAlwaysInWan = INT64_MIN;

// Large amounts. Each is the plain number below `from`; for "above 10000" pass kWan + 1. `sign`
// follows the number of 万: a few labels write "W", and 万 red diamonds are one "元".
std::string WholeWan(int64_t amount, int64_t from = kWan, std::string_view sign = "万");  // "1万"
std::string GeneralWan(int64_t amount, int64_t from = kWan, std::string_view sign = "万");
std::string FixedWan(int64_t amount, int decimals, int64_t from = kWan,
                     std::string_view sign = "万");
// As FixedWan, but in 亿 from one 亿 on.
std::string WanOrYi(int64_t amount, int decimals = 1, int64_t from = kWan);

// An optional sign and digits, with blanks around them at most. Nothing for any other text and for
// a number that does not fit.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);

// The nearest value that `To` can hold. A fraction is cut off, and NaN is 0.
template <std::integral To, class From>
constexpr To Saturate(From value) {
  constexpr To kLowest = std::numeric_limits<To>::min();
  constexpr To kHighest = std::numeric_limits<To>::max();
  if constexpr (std::floating_point<From>) {
    if (value != value) {
      return 0;
    }
    if (value >= static_cast<From>(kHighest)) {
      return kHighest;
    }
    return value <= static_cast<From>(kLowest) ? kLowest : static_cast<To>(value);
  } else {
    if (std::cmp_greater(value, kHighest)) {
      return kHighest;
    }
    return std::cmp_less(value, kLowest) ? kLowest : static_cast<To>(value);
  }
}

// Sums and products of amounts that a server sent, which stop at the ends of the range.
constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? (a < 0 ? INT64_MIN : INT64_MAX) : sum;
}

constexpr int64_t SaturatingMultiply(int64_t a, int64_t b) {
  int64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? ((a < 0) != (b < 0) ? INT64_MIN : INT64_MAX)
                                                : product;
}

// `part` of `whole`, from 0 to 1, for a bar. It is 0 when there is no whole.
constexpr float ShareOf(int64_t part, int64_t whole) {
  return whole > 0 ? std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f)
                   : 0;
}

// Positions and widths are in code points, as Utf8::Count gives them.
// A range that runs past the end is cut to the text.
std::string Substring(std::string_view text, size_t first, size_t count = std::string_view::npos);
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
std::string PadRight(std::string_view text, size_t width, char fill = ' ');

// Without the blanks, tabs and line ends at either end.
std::string_view Trim(std::string_view text);

}  // namespace ZoModel

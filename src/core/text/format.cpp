/*
 * Turns numbers into display text and text back into integers. General and Fixed hand their type's
 * limit of significant digits to one shared routine each, and the 万 and 亿 writers scale an amount
 * to a float before they use those two. Integers are parsed by one template, which the placeholder
 * code also uses for its indexes. No state is kept between calls.
 */
#include "core/text/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/utf8.h"

namespace ZoModel {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Zero is caught before formatting, so negative zero loses its sign. The G form turns to an
// exponent when the whole part needs more than `significant` digits: at 7, 12345678 gives
// "1.234568E+07".
std::string GeneralForm(double value, int significant) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-Infinity" : "Infinity";
  }
  return value == 0 ? "0" : fmt::format("{:.{}G}", value, significant);
}

// Carries leftward from the last digit: "129" becomes "130", while "999" becomes "000" and then
// "1000", one character longer.
void AddOne(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(0, "1");
}

// Rounds the decimal digits rather than the binary number, which would round 1.25 to even.
std::string FixedForm(double value, int significant, int decimals) {
  if (!std::isfinite(value)) {
    return GeneralForm(value, significant);
  }
  const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significant - 1);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  // Leading zeros keep the units digit at index 0 for values below 1: 0.05 has exponent -2, so its
  // digits begin "005".
  std::string digits = std::string(std::max(-exponent, 0), '0') + scientific.front() +
                       scientific.substr(2, significant - 1);

  // The whole digits plus the decimals. 1.15f at one decimal has the digits "1150000" and keeps
  // two; the next is 5, so "11" becomes "12".
  const size_t kept = std::max(exponent, 0) + 1 + decimals;
  const bool roundsUp = kept < digits.size() && digits[kept] >= '5';
  digits.resize(kept, '0');
  if (roundsUp) {
    AddOne(digits);
  }

  // Tested after rounding, so that -0.04 at one decimal reads "0.0" without a minus.
  const bool isNegative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  if (decimals > 0) {
    // Counted from the end, as a carry may have added a digit: 9.96 goes from "99" to "100" and
    // reads "10.0".
    digits.insert(digits.size() - decimals, ".");
  }
  return isNegative ? "-" + digits : digits;
}

float InUnits(int64_t amount, int64_t unit) {
  return static_cast<float>(amount) / static_cast<float>(unit);
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  text = Trim(text);
  // from_chars takes no plus sign, so it is dropped here. In "+-5" it stays, which makes the parse
  // fail.
  if (text.starts_with('+') && !text.starts_with("+-")) {
    text.remove_prefix(1);
  }
  Integer value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

// The min keeps the unsigned subtraction from wrapping when the text is already wider than
// `width`.
std::string Padding(std::string_view text, size_t width, char fill) {
  return std::string(width - std::min(width, Utf8::Count(text)), fill);
}

}  // namespace

std::string General(float value) {
  return GeneralForm(value, kFloatDigits);
}

std::string General(double value) {
  return GeneralForm(value, kDoubleDigits);
}

std::string Fixed(float value, int decimals) {
  return FixedForm(value, kFloatDigits, decimals);
}

std::string Fixed(double value, int decimals) {
  return FixedForm(value, kDoubleDigits, decimals);
}

std::string ZeroPadded(int64_t value, int digits) {
  // The width counts the minus sign, so a negative value gets one more: -7 at two digits is "-07".
  return fmt::format("{:0{}}", value, value < 0 ? digits + 1 : digits);
}

std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string> texts) {
  std::string filled;
  for (size_t at = 0; at < pattern.size(); ++at) {
    const char next = pattern[at];
    if (next != '{' && next != '}') {
      filled += next;
    } else if (at + 1 < pattern.size() && pattern[at + 1] == next) {
      filled += pattern[++at];
    } else {
      // A lone "}" takes the same path as an unclosed "{": both leave `close` at npos and throw.
      const size_t close = next == '{' ? pattern.find('}', at) : std::string_view::npos;
      const auto index = ParseInteger<size_t>(pattern.substr(at + 1, close - at - 1));
      if (close == std::string_view::npos || !index || *index >= texts.size()) {
        throw FormatError(fmt::format("\"{}\" does not fit {} arguments", pattern, texts.size()));
      }
      filled += texts.begin()[*index];
      at = close;
    }
  }
  return filled;
}

// The division cuts the fraction off, so 19999 reads "1万".
std::string WholeWan(int64_t amount, int64_t from, std::string_view sign) {
  return amount < from ? ToText(amount) : ToText(amount / kWan).append(sign);
}

std::string GeneralWan(int64_t amount, int64_t from, std::string_view sign) {
  return amount < from ? ToText(amount) : General(InUnits(amount, kWan)).append(sign);
}

std::string FixedWan(int64_t amount, int decimals, int64_t from, std::string_view sign) {
  return amount < from ? ToText(amount) : Fixed(InUnits(amount, kWan), decimals).append(sign);
}

// `from` matters below one 亿 alone: 25000000 reads "2500.0万" by default, and 250000000 reads
// "2.5亿".
std::string WanOrYi(int64_t amount, int decimals, int64_t from) {
  return amount < kYi ? FixedWan(amount, decimals, from)
                      : Fixed(InUnits(amount, kYi), decimals) + "亿";
}

std::optional<int32_t> ParseInt(std::string_view text) {
  return ParseInteger<int32_t>(text);
}

std::optional<int64_t> ParseLong(std::string_view text) {
  return ParseInteger<int64_t>(text);
}

std::string Substring(std::string_view text, size_t first, size_t count) {
  // The prefix's size in bytes turns a position in code points into an offset.
  text.remove_prefix(Utf8::Prefix(text, first).size());
  return std::string(Utf8::Prefix(text, count));
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
  return Padding(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, size_t width, char fill) {
  return std::string(text) + Padding(text, width, fill);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  // For a text of blanks the search gives npos, which min turns into the whole length. Below, npos
  // + 1 wraps to 0, so the result is empty.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace ZoModel

/*
 * Works out the expressions inside a text. Substitute copies the text around them and hands each
 * one to a fresh Evaluator, which parses and computes in a single pass: Choice calls Binary,
 * Binary calls Operand, and Operand comes back to Choice for brackets and arguments. Each of these
 * returns a text, which ToNumber, ToColor or IsTrue reads where an operator or function needs it.
 * A fault leaves as an exception and ends the whole substitution.
 */
#include "content/expression.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "content/element.h"
#include "engine/geometry.h"

namespace Content {
namespace {

using Engine::Color;
using Text = std::string;
using Arguments = const std::vector<Text>&;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Rounds to four places, so 1 / 3 becomes 0.3333. Infinity and NaN, as from 1 / 0 or 5 % 0, are
// refused. A zero must come out as "0", because IsTrue would take "-0" for true.
Text FromNumber(double number) {
  if (!std::isfinite(number)) {
    throw std::invalid_argument("division by zero");
  }
  // Adding 0 turns -0 into 0.
  return fmt::format("{}", std::round(number * 1e4) / 1e4 + 0.0);
}

Text FromBool(bool value) {
  return value ? "true" : "false";
}

Color ToColor(const Text& value) {
  const auto color = Color::Parse(value);
  if (!color) {
    throw std::invalid_argument(fmt::format("'{}' is no colour", value));
  }
  return *color;
}

Text FromColor(Color color) {
  // The clamp keeps each channel at two hex digits; 0.5 gives 127.5, which is rounded to 128 and
  // written as 80.
  const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.f, 1.f) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b),
                     byte(color.a));
}

Text Mix(const Text& from, Color to, const Text& share) {
  return FromColor(Lerp(ToColor(from), to, static_cast<float>(ToNumber(share))));
}

// The same seed gives the same number on every machine, so a picture never changes by itself.
double Scatter(double seed) {
  // Seeds are told apart to a thousandth. Adding 1 keeps seed 0 from becoming 0, which the steps
  // below would leave at 0.
  auto bits = static_cast<uint64_t>(std::llround(seed * 1000) + 1) * 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  // The upper 24 bits divided by 2 to the 24th give a number from 0 up to but not including 1,
  // before FromNumber rounds it.
  return static_cast<double>(bits >> 40) / (1 << 24);
}

// Call compares the arity with the number of arguments first, so a function may index them without
// a check.
struct Function {
  std::string_view name;
  size_t arity;
  Text (*call)(Arguments);
};

constexpr Function kFunctions[] = {
    {"floor", 1, [](Arguments a) { return FromNumber(std::floor(ToNumber(a[0]))); }},
    {"sin", 1,
     [](Arguments a) { return FromNumber(std::sin(ToNumber(a[0]) * kRadiansPerDegree)); }},
    {"cos", 1,
     [](Arguments a) { return FromNumber(std::cos(ToNumber(a[0]) * kRadiansPerDegree)); }},
    {"random", 1, [](Arguments a) { return FromNumber(Scatter(ToNumber(a[0]))); }},
    {"mix", 3, [](Arguments a) { return Mix(a[0], ToColor(a[1]), a[2]); }},
    {"lighter", 2, [](Arguments a) { return Mix(a[0], Engine::kWhite, a[1]); }},
    {"darker", 2, [](Arguments a) { return Mix(a[0], Color::Rgb(0x0A0620), a[1]); }},
    {"alpha", 2,
     [](Arguments a) {
       return FromColor(ToColor(a[0]).WithAlpha(static_cast<float>(ToNumber(a[1]))));
     }},
};

// A higher precedence binds tighter. Both sides are worked out before apply is called, so a fault
// on the right of "or" and "and" is thrown in any case. These two return one of their operands: ''
// or 5 is 5.
struct Operator {
  std::string_view symbol;
  int precedence;
  Text (*apply)(const Text&, const Text&);
};

// A symbol stands before any that it begins with.
constexpr Operator kOperators[] = {
    {"or ", 1, [](const Text& a, const Text& b) { return IsTrue(a) ? a : b; }},
    {"and ", 2, [](const Text& a, const Text& b) { return IsTrue(a) ? b : a; }},
    {"==", 3, [](const Text& a, const Text& b) { return FromBool(a == b); }},
    {"!=", 3, [](const Text& a, const Text& b) { return FromBool(a != b); }},
    {">=", 3, [](const Text& a, const Text& b) { return FromBool(ToNumber(a) >= ToNumber(b)); }},
    {">", 3, [](const Text& a, const Text& b) { return FromBool(ToNumber(a) > ToNumber(b)); }},
    {"+", 4, [](const Text& a, const Text& b) { return FromNumber(ToNumber(a) + ToNumber(b)); }},
    {"-", 4, [](const Text& a, const Text& b) { return FromNumber(ToNumber(a) - ToNumber(b)); }},
    {"*", 5, [](const Text& a, const Text& b) { return FromNumber(ToNumber(a) * ToNumber(b)); }},
    {"/", 5, [](const Text& a, const Text& b) { return FromNumber(ToNumber(a) / ToNumber(b)); }},
    {"%", 5,
     [](const Text& a, const Text& b) { return FromNumber(std::fmod(ToNumber(a), ToNumber(b))); }},
};

// Serves one expression. The unread part is in rest, and reading takes from its front. The text
// and the variables are only referred to, so both must outlive the object.
class Evaluator {
 public:
  Evaluator(std::string_view source, const Variables& variables)
      : source(source), rest(source), variables(variables) {}

  Text Evaluate() {
    Text value = Choice();
    SkipBlanks();
    if (!rest.empty()) {
      Fail(fmt::format("unexpected '{}'", rest));
    }
    return value;
  }

 private:
  Text Choice() {
    Text condition = Binary(1);
    if (!Accept("?")) {
      return condition;
    }
    // Both branches are worked out, as reading and computing are one pass, so a fault in the
    // branch that is not chosen is thrown too.
    const Text yes = Choice();
    Expect(":");
    const Text no = Choice();
    return IsTrue(condition) ? yes : no;
  }

  Text Binary(int lowestPrecedence) {
    Text value = Operand();
    while (const Operator* found = AcceptOperator(lowestPrecedence)) {
      // The right side takes only tighter operators, which makes equal ones group from the left:
      // 10 - 4 - 3 is 6 - 3, not 10 - 1. In 2 + 3 * 4 the right side is 3 * 4.
      value = found->apply(value, Binary(found->precedence + 1));
    }
    return value;
  }

  const Operator* AcceptOperator(int lowestPrecedence) {
    for (const Operator& candidate : kOperators) {
      // Precedence is tested first because Accept consumes the symbol; one that binds too loosely
      // must stay unread for an outer Binary.
      if (candidate.precedence >= lowestPrecedence && Accept(candidate.symbol)) {
        return &candidate;
      }
    }
    return nullptr;
  }

  Text Operand() {
    if (Accept("-")) {
      return FromNumber(-ToNumber(Operand()));
    }
    if (Accept("!")) {
      return FromBool(!IsTrue(Operand()));
    }
    if (Accept("(")) {
      Text value = Choice();
      Expect(")");
      return value;
    }
    if (Accept("'")) {
      const std::string_view literal = TakeWhile([](char c) { return c != '\''; });
      Expect("'");
      return Text(literal);
    }
    const std::string_view word =
        TakeWhile([](unsigned char c) { return std::isalnum(c) || c == '.' || c == '#'; });
    if (word.empty()) {
      Fail("a value is missing");
    }
    // A number or a colour such as 1.5 or #FFF is kept as written and checked only when something
    // reads it as one.
    if (!std::isalpha(word.front())) {
      return Text(word);
    }
    return Accept("(") ? Call(word) : Variable(word);
  }

  Text Call(std::string_view name) {
    std::vector<Text> arguments;
    do {
      arguments.push_back(Choice());
    } while (Accept(","));
    Expect(")");
    const auto* function = std::ranges::find(kFunctions, name, &Function::name);
    if (function == std::end(kFunctions) || function->arity != arguments.size()) {
      Fail(fmt::format("no function '{}' of {} arguments", name, arguments.size()));
    }
    return function->call(arguments);
  }

  // `size.x` and `size.y` are the first and the last word of `size`.
  Text Variable(std::string_view name) const {
    // With size set to "10 20", size.x is 10 and size.y is 20; a single word serves as both. The
    // suffix is cut off first, so a variable whose own name ends this way is not found.
    if (name.ends_with(".x") || name.ends_with(".y")) {
      const std::vector<Text> words = Words(Variable(name.substr(0, name.size() - 2)));
      return words.empty() ? "" : name.back() == 'x' ? words.front() : words.back();
    }
    const auto found = variables.find(name);
    if (found == variables.end()) {
      Fail(fmt::format("unknown name '{}'", name));
    }
    return found->second;
  }

  std::string_view TakeWhile(auto belongs) {
    const std::string_view taken(rest.begin(), std::ranges::find_if_not(rest, belongs));
    rest.remove_prefix(taken.size());
    return taken;
  }

  void SkipBlanks() {
    TakeWhile([](char c) { return c == ' '; });
  }

  bool Accept(std::string_view symbol) {
    SkipBlanks();
    const bool found = rest.starts_with(symbol);
    rest.remove_prefix(found ? symbol.size() : 0);
    return found;
  }

  void Expect(std::string_view symbol) {
    if (!Accept(symbol)) {
      Fail(fmt::format("'{}' is missing", symbol));
    }
  }

  [[noreturn]] void Fail(const std::string& fault) const {
    throw std::invalid_argument(fmt::format("{} in {{{}}}", fault, source));
  }

  std::string_view source;
  std::string_view rest;
  const Variables& variables;
};

}  // namespace

std::string Substitute(std::string_view text, const Variables& variables) {
  std::string result;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
    result += text.substr(0, open);
    text.remove_prefix(open + 1);
    if (text.starts_with('{')) {
      result += '{';
      text.remove_prefix(1);
      continue;
    }
    // The first closing brace ends the expression, even one inside quotes.
    const size_t close = text.find('}');
    if (close == text.npos) {
      throw std::invalid_argument("'{' is never closed");
    }
    // The value goes straight to the result and is not searched again, so braces in it stay as
    // text.
    result += Evaluator(text.substr(0, close), variables).Evaluate();
    text.remove_prefix(close + 1);
  }
  return result += text;
}

bool IsTrue(std::string_view value) {
  return !value.empty() && value != "0" && value != "false";
}

double ToNumber(std::string_view value) {
  double number = 0;
  const char* end = value.data() + value.size();
  const auto result = std::from_chars(value.data(), end, number);
  // The whole text must be one number, so "12px", " 5" and the empty text are refused.
  if (result.ec != std::errc() || result.ptr != end) {
    throw std::invalid_argument(fmt::format("'{}' is no number", value));
  }
  return number;
}

}  // namespace Content

#include "core/text/document.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "core/text/format.h"

namespace ZoModel {
namespace {

std::string_view NameOf(Document::Kind kind) {
  constexpr std::array kNames{"null",   "a boolean", "an integer", "a fraction",
                              "a text", "a list",    "an object"};
  return kNames.at(static_cast<size_t>(kind));
}

}  // namespace

void Document::Add(std::string_view key, Document value) {
  keys.emplace_back(key);
  items.push_back(std::move(value));
}

const Document* Document::Find(std::string_view key) const {
  const auto found = std::ranges::find(keys, key);
  return found == keys.end() ? nullptr : &items[found - keys.begin()];
}

void Document::Expect(Kind expected) const {
  if (kind != expected) {
    throw FormatError(Format("expected {0} but found {1}", NameOf(expected), NameOf(kind)));
  }
}

// Through its digits, so that 0.1f is written as 0.1 and not as the double nearest to it.
Document Document::OfFloat(float value) {
  const std::string digits = fmt::format("{}", value);
  Document document(Kind::Real);
  std::from_chars(digits.data(), digits.data() + digits.size(), document.real);
  return document;
}

void Document::ThrowOutOfRange() const {
  throw FormatError(Format("{0} is too large for its field", integer));
}

}  // namespace ZoModel

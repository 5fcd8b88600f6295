#include "engine/text/markup.h"

#include <charconv>

#include "engine/utf8.h"

namespace Engine {
namespace {

constexpr size_t kLongestTag = 32;
constexpr char32_t kObjectReplacement = U'\uFFFC';

std::optional<size_t> WholeNumber(std::string_view text) {
  size_t number = 0;
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number);
  return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

// What follows `start` in the tag, without quotes; empty if the tag starts otherwise.
std::string_view ValueAfter(std::string_view start, std::string_view tag) {
  const std::string_view value = tag.starts_with(start) ? tag.substr(start.size()) : "";
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// The values of one kind of tag that are open, above the text's own.
template <class T>
class Nesting {
 public:
  explicit Nesting(T own) : values{own} {}

  T Current() const { return values.back(); }

  bool Open(T value) {
    values.push_back(value);
    return true;
  }

  bool Close() {
    if (values.size() == 1) {
      return false;
    }
    values.pop_back();
    return true;
  }

 private:
  std::vector<T> values;
};

class MarkupReader {
 public:
  MarkupReader(const Letter& plain, size_t spriteCount)
      : spriteCount(spriteCount), size(plain.size), bold(plain.bold), color(plain.color) {}

  std::vector<Letter> Read(std::string_view text) {
    while (!text.empty()) {
      const size_t end = text.front() == '<' ? text.substr(0, kLongestTag).find('>') : text.npos;
      if (end != text.npos && Apply(text.substr(1, end - 1))) {
        text.remove_prefix(end + 1);
      } else {
        Add(Utf8::TakeFirst(text));
      }
    }
    return std::move(letters);
  }

 private:
  // False for a bad tag.
  bool Apply(std::string_view tag) {
    if (tag.starts_with('/')) {
      return (tag == "/b" && bold.Close()) || (tag == "/size" && size.Close()) ||
             (tag == "/color" && color.Close());
    }
    if (const auto value = Color::Parse(ValueAfter("color=", tag))) {
      return color.Open(value);
    }
    if (const auto value = WholeNumber(ValueAfter("size=", tag))) {
      return *value > 0 && size.Open(static_cast<float>(*value));
    }
    if (const auto index = WholeNumber(ValueAfter("sprite=", tag)); index && *index < spriteCount) {
      Add(kObjectReplacement, index);
      return true;
    }
    return tag == "b" && bold.Open(true);
  }

  void Add(char32_t code, std::optional<size_t> sprite = {}) {
    letters.push_back({code, size.Current(), bold.Current(), color.Current(), sprite});
  }

  size_t spriteCount;
  Nesting<float> size;
  Nesting<bool> bold;
  Nesting<std::optional<Color>> color;
  std::vector<Letter> letters;
};

}  // namespace

std::vector<Letter> PlainLetters(std::string_view text, const Letter& plain) {
  std::vector<Letter> letters;
  while (!text.empty()) {
    letters.emplace_back(plain).code = Utf8::TakeFirst(text);
  }
  return letters;
}

std::vector<Letter> ReadMarkup(std::string_view text, const Letter& plain, size_t spriteCount) {
  return MarkupReader(plain, spriteCount).Read(text);
}

}  // namespace Engine

// Reading UTF-8 by code points. A byte that belongs to no valid sequence counts as one U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// Takes the first code point off `text`, which must not be empty.
char32_t TakeFirst(std::string_view& text);

std::u32string Decode(std::string_view text);
size_t Count(std::string_view text);

// The first `count` code points, or all if there are fewer.
std::string_view Prefix(std::string_view text, size_t count);
// Does nothing to an empty text.
void DropLast(std::string& text);

}  // namespace Engine::Utf8

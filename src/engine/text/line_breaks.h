// Where the lines of a text end.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace Engine {

// The characters from `begin` up to `end`, without the line feed or the blanks at the break.
struct LineRange {
  size_t begin = 0;
  size_t end = 0;
};

// Breaks at line feeds, and where a line would get wider than `width`: anywhere in Chinese and at
// blanks in Latin, but never ahead of closing or behind opening punctuation. A word that is wider
// than a line is split. There is always at least one line.
std::vector<LineRange> BreakLines(std::u32string_view text, std::span<const float> advances,
                                  float width);

}  // namespace Engine

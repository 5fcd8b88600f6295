// Reads the tags of a text and gives each character its look.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace Engine {

struct Letter {
  char32_t code = 0;
  float size = 0;
  bool bold = false;
  // None for the text's own colour.
  std::optional<Color> color;
  // The index of the sprite that stands here instead of a character.
  std::optional<size_t> sprite;
};

// Every character of `text` with the look of `plain`.
std::vector<Letter> PlainLetters(std::string_view text, const Letter& plain);

// A tag that is never closed holds to the end. An unknown tag, one with a bad value and a closing
// tag that closes nothing stay in the text.
std::vector<Letter> ReadMarkup(std::string_view text, const Letter& plain, size_t spriteCount);

}  // namespace Engine

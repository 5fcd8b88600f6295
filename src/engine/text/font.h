// The game's one font: its glyphs, plain, bold and outlined, made when first needed.
#pragma once

#include <filesystem>
#include <map>

#include "engine/draw/picture.h"
#include "engine/kit/ref.h"
#include "engine/text/typeface.h"

namespace Engine {

// White, to be tinted.
struct Glyph {
  // From the pen on the baseline.
  Rect rect;
  // None for a blank.
  std::optional<Picture> picture;
};

struct GlyphKey {
  char32_t code = 0;
  int size = 0;
  bool bold = false;
  // How far the shape is grown on every side.
  float outline = 0;

  auto operator<=>(const GlyphKey&) const = default;
};

class Font {
 public:
  static constexpr int kLargestSize = 400;

  static Font& Get();

  // Replaces the font that the build found. Call it before any text is shown.
  void SetFile(std::filesystem::path path);

  float Advance(const GlyphKey& key);
  // Glyphs that nobody holds are dropped once there are many.
  Ref<Glyph> GlyphOf(const GlyphKey& key);

  // The parts of the font file that new glyphs read stay in memory until this is called: once the
  // glyphs of a window are made, they are not needed again until some other character comes.
  void LetPagesGo();

 private:
  Typeface& Face();
  void DropUnusedGlyphs();

  std::filesystem::path file;
  std::optional<Typeface> typeface;
  bool isFaceReadSinceLetGo = false;
  std::map<std::pair<char32_t, int>, int> advances;
  std::map<GlyphKey, Ref<Glyph>> glyphs;
  size_t glyphsAfterLastDrop = 0;
};

}  // namespace Engine

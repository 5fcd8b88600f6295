// The box that tells the player why the program cannot go on, for one who started it from a
// launcher and sees no terminal. It is a small window of its own, drawn with the game's font: the
// system's message box draws with the display's own fonts, which often have no Chinese.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/text/text_layout.h"

namespace Engine {

// What the box shows and where, in the pixels of its window from the top left: a navy panel with
// a lit edge, the title, the text and a gold 确定 button. Lines that are too long wrap, and the
// text gets smaller only if the box would otherwise be taller than it may be.
class ErrorBox {
 public:
  // Throws when the font cannot be read.
  ErrorBox(std::string_view title, std::string_view text, Vec2 largest);

  // Whole pixels.
  Vec2 Size() const { return size; }
  // Valid until the next call.
  const DrawList& Draw();

  // The pointer in the window: a press that begins and ends on the button closes the box, and the
  // button looks pressed while the pointer holds it down.
  void Press(Vec2 point);
  void Move(Vec2 point);
  // Whether this release closes the box.
  bool Release(Vec2 point);

 private:
  // A text set in lines, and the point of the window that its alignment point lies on.
  struct Setting {
    TextLayout layout;
    Vec2 anchor;
    Color color;
    std::vector<Ref<Glyph>> glyphs;
  };

  static Setting Set(std::string_view text, const TextStyle& style, float width, Vec2 anchor,
                     Color color);
  void DrawText(const Setting& setting, Vec2 offset);
  void DrawPicture(const Picture& picture, const Rect& place, Pixel ink);
  bool IsOnButton(Vec2 point) const { return button.Contains(point); }
  bool LooksPressed() const { return held && IsOnButton(pointer); }

  Vec2 size;
  Rect button;
  std::vector<Setting> texts;
  Setting label;
  std::optional<Picture> panel;
  std::optional<Picture> raised;
  std::optional<Picture> pressed;
  bool held = false;
  Vec2 pointer;
  DrawList list;
};

// Shows the box and waits until the player closes it by its button, Enter, Escape or the window's
// close; SIGINT and SIGTERM close it too. False, at once, where no window can be opened, as
// without a display. Without the game's font, the system's own box says it.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace Engine

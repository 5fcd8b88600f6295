// Text in a node's rectangle. It knows <color=#RRGGBB>, <color=name>, <size=N>, <b> and <sprite=N>;
// a bad tag is shown as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/scene/graphic.h"
#include "engine/text/text_style.h"

namespace Engine {

class Text : public Graphic {
 public:
  const std::string& GetText() const { return text; }
  void SetText(std::string_view value);

  // The room that the text takes at its full size, wrapped to the node's width if it wraps.
  Vec2 PreferredSize() const;
  // The sum of the characters' advances in this text's size and weight. Tags count as characters.
  float AdvanceOf(std::string_view characters) const;

  void Draw(Painter& painter, const PlacedGraphic& placed) override;

  TextStyle style;
  // What <sprite=N> shows, as high as the line.
  std::vector<Ref<Sprite>> sprites;

 private:
  struct Setting;

  // The text as set in `room`; `kept` is reused if nothing has changed since it was made.
  Setting& SetIn(Vec2 room, Ref<Setting>& kept) const;

  std::string text;
  Ref<Setting> drawn;
  mutable Ref<Setting> measured;
};

}  // namespace Engine

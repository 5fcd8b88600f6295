// A strip through which announcements scroll, one after another. It is hidden while it has none.
#pragma once

#include <deque>
#include <string>

#include "engine/widgets/text.h"
#include "ui/window/a_window.h"

namespace ZoHotfix {

// A panel over the kit's part "marquee".
class Marquee : public AWindow {
 public:
  // Announcements of the card draw game carry its name; they belong in its window alone.
  static bool IsAboutCardGame(std::string_view text);

  explicit Marquee(double secondsPerLine) : secondsPerLine(secondsPerLine) {}

  void ShowGlobalMessage(std::string text);

 private:
  void Init() override;
  void ShowNext();

  Bound<Text> GlobalMessageText{this, "Bg/Text"};

  double secondsPerLine;
  std::deque<std::string> GlobalMessageQueue;
  bool IsInShow = false;
};

}  // namespace ZoHotfix

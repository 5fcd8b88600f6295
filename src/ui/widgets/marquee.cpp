#include "ui/widgets/marquee.h"

#include "engine/motion/tween.h"

namespace ZoHotfix {
namespace {

// The line travels a little further than its own length.
constexpr float kOvershoot = 1.2f;

}  // namespace

bool Marquee::IsAboutCardGame(std::string_view text) {
  return text.find("翻翻乐") != std::string_view::npos;
}

void Marquee::Init() {
  Transform().Hide();
}

void Marquee::ShowGlobalMessage(std::string text) {
  GlobalMessageQueue.push_back(std::move(text));
  if (!IsInShow) {
    ShowNext();
  }
}

void Marquee::ShowNext() {
  IsInShow = !GlobalMessageQueue.empty();
  Transform().SetActive(IsInShow);
  if (!IsInShow) {
    return;
  }
  GlobalMessageText->SetText(GlobalMessageQueue.front());
  GlobalMessageQueue.pop_front();

  const Node line = GlobalMessageText->GetNode();
  const float width = GlobalMessageText->PreferredSize().x;
  const Rect strip = line.Parent().LocalRect();
  // A short line must still leave the strip.
  const float endX = std::min(-kOvershoot * width, strip.min.x - width);
  // It enters at once, so that the strip never stands empty.
  line.SetLocalPosition({strip.max.x, 0});
  Tween::MoveX(line, endX, secondsPerLine).Eased(Ease::Linear).OnComplete(this, &Marquee::ShowNext);
}

}  // namespace ZoHotfix

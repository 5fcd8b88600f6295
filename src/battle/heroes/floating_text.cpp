/*
 * Turns digits into sprite tags and throws a text in an arc of random side, width and height.
 */
#include "battle/heroes/floating_text.h"

#include "core/text/format.h"
#include "engine/console.h"
#include "engine/random.h"

namespace ZoModel::FloatingText {
namespace {

constexpr double kJumpSeconds = 1;
// In world units.
constexpr float kLeastDrift = 0.8f;
constexpr float kLowestPeak = 3;

}  // namespace

void AppendDigits(std::string& tags, std::string_view digits, int firstSprite) {
  for (const char digit : digits) {
    if (digit >= '0' && digit <= '9') {
      tags.append("<sprite=").append(ToText(firstSprite + digit - '0')).append(">");
    }
  }
}

Tween Jump(Node text) {
  // One roll decides all three. A roll of 30 gives 0.3: 1.1 to the right and 3.3 up. A roll of 80
  // gives 0.8: 1.6 to the left and 3.8 up.
  const float luck = static_cast<float>(Random::Range(1, 100)) / 100;
  Console::Info(ToText(luck));
  const float drift = kLeastDrift + luck;
  const Vec2 reach = ToCanvas({luck > 0.5f ? -drift : drift, kLowestPeak + luck});
  // Read before anything moves, so that the fall ends at the height where the jump began.
  const float ground = text.LocalPosition().y;
  constexpr double kHalf = kJumpSeconds / 2;
  return Sequence(text)
      .Then(Tween::MoveX(text, reach.x, kJumpSeconds).Eased(Ease::Linear))
      .At(0, Tween::MoveY(text, reach.y, kHalf).Eased(Ease::OutCirc))
      .At(kHalf, Tween::MoveY(text, ground, kHalf).Eased(Ease::InCirc));
}

}  // namespace ZoModel::FloatingText

/*
 * Animates a card by squeezing its back to zero width and then widening the painted face from
 * there. The card keeps no state beyond its node, so whether it is face down is read from the
 * nodes themselves.
 */
#include "activities/windows/cards/playing_card.h"

#include "engine/motion/tween.h"
#include "ui/services/pictures.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

constexpr double kHalfTurnSeconds = 0.1;
constexpr Vec2 kEdgeOn{0, 1};

void ShowSign(const Ref<Image>& image, const std::string& name) {
  if (Ref<Sprite> picture = PictureOf("Prefabs/Poker/plist_puke_" + name)) {
    ShowPicture(image, std::move(picture));
  }
}

}  // namespace

void PlayingCard::TurnUp(int code, Action onTurned) const {
  // Stops a running turn and restores the back to full size, so each turn starts from the same
  // state.
  TurnDown();
  Paint(code);
  Face().SetScale(kEdgeOn);
  Sequence(node)
      .Then(Tween::Scale(Back(), kEdgeOn, kHalfTurnSeconds))
      .Call([face = Face(), back = Back()] {
        // The nodes were captured by value because the PlayingCard may be a temporary that is gone
        // by now.
        back.Hide();
        face.Show();
      })
      .Then(Tween::Scale(Face(), 1.0f, kHalfTurnSeconds))
      .OnComplete(std::move(onTurned));
}

void PlayingCard::TurnDown() const {
  Tween::KillAll(node);
  Face().Hide();
  Back().SetScale(1);
  Back().Show();
}

void PlayingCard::Paint(int code) const {
  const int suit = SuitOf(code);
  // Code 312 is suit 3 and rank 12, so its value picture is "value_1_12".
  const int colour = suit == 1 || suit == 3 ? 1 : 0;
  ShowSign(Face().Find<Image>("BigHua"), Format("color_big_{0}", suit));
  ShowSign(Face().Find<Image>("SmallHua"), Format("color_small_{0}", suit));
  ShowSign(Face().Find<Image>("Value"), Format("value_{0}_{1}", colour, RankOf(code)));
}

std::vector<PlayingCard> CardsOf(Node hand) {
  const std::vector<Node> nodes = NumberedChildren(hand);
  return {nodes.begin(), nodes.end()};
}

}  // namespace Tavrel::UI

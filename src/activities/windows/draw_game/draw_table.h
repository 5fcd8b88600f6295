// The cards of the draw game: the player's own hand, and the other hands that share its holds.
#pragma once

#include <set>

#include "activities/windows/cards/playing_card.h"
#include "proto/common/records.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class DrawTable : public AWindow {
 public:
  // Lays out that many hands, face down.
  void SetHandCount(int count);
  // Turns every card face down.
  void Clear();

  Routine WashCardHandAnimation();
  void ShowHandCard(const std::vector<int32_t>& cards);
  void ShowHold(int card, bool isHeld);
  void DropHolds();
  // Puts the new cards where those that were not held lay.
  void ShowRedraw(const std::vector<int32_t>& cards);

  void ShowOwnClass(int result);
  // One after another; the first of `hands` is the player's own.
  Routine RevealOtherHands(std::vector<CardList> hands);

 private:
  void Init() override;

  void InitHandCard();
  void InitOtherHandCard();
  void HideMarks();
  void SetSpacing(float spacing);
  void ShowOwnCard(size_t slot, int card);
  void FillFaceDownSlots(Node hand, const std::vector<int32_t>& cards) const;
  std::vector<int32_t> WithoutHeld(std::vector<int32_t> cards) const;

  Bound<Node> SelfCardPanelTrans{this, "ActionPanel/SelfCardPanel"};
  Bound<Node> OtherHandTrans{this, "OtherHand"};

  std::vector<PlayingCard> slots;
  std::vector<Node> otherHands;
  // What lies face up in the slots.
  std::vector<int32_t> ownCards;
  // Those that the server has confirmed as held.
  std::set<int32_t> lockCards;
};

}  // namespace Tavrel::UI

/*
 * Lays out and animates the player's cards and the other hands played beside them. ownCards
 * records which card lies in which slot and lockCards which cards are held; together they decide
 * where redrawn cards go. Init must run first, as it fills the slots, and SetHandCount picks the
 * group of other hands. A held card is copied face up into the same slot of each other hand, so a
 * later reveal fills only the slots still face down.
 */
#include "activities/windows/draw_game/draw_table.h"

#include "proto/game/activities.h"
#include "ui/widgets/lists.h"

namespace Tavrel::UI {
namespace {

constexpr float kRestingSpacing = 10;
// A card's width, so that the five lie in one pile.
constexpr float kClosedSpacing = -126;
constexpr float kSpacingPerFrame = 5.8f;
constexpr double kSecondsInPile = 0.05;
constexpr double kSecondsPerHand = 0.1;

// False when there is no picture of that class.
bool ShowClass(Node image, int result) {
  const Ref<Sprite> picture = PictureOf(Format("Prefabs/CardType/paixing{0}", result));
  ShowPicture(image.Get<Image>(), picture);
  image.SetActive(static_cast<bool>(picture));
  // Asks for the image's own flag, because RevealOtherHands calls this while the parent "Bg" is
  // still hidden.
  return image.IsActiveSelf();
}

// A group's template has only its first hand, as most players never play fifty.
std::vector<Node> GrowHands(Node group, int count) {
  // Needs at least one hand in the group when count is above 0, since front() is what gets cloned.
  std::vector<Node> hands = NumberedChildren(group, "Hand ({0})");
  while (std::ssize(hands) < count) {
    hands.push_back(hands.front().Clone(group));
    // Named after the push, so the second hand becomes "Hand (2)". The name fits the pattern
    // above, so a later call finds the clone and does not make it again.
    hands.back().SetName(Format("Hand ({0})", hands.size()));
  }
  return hands;
}

}  // namespace

void DrawTable::Init() {
  slots = CardsOf(SelfCardPanelTrans);
}

void DrawTable::SetHandCount(int count) {
  otherHands.clear();
  for (const Node group : OtherHandTrans.Children()) {
    group.SetActive(group.Name() == ToText(count));
    if (group.IsActiveSelf()) {
      // One fewer than count, because the player's own hand is one of them.
      otherHands = GrowHands(group, count - 1);
    }
  }
  // Comes after the group is chosen, so that the new group's cards are turned down too.
  Clear();
}

void DrawTable::Clear() {
  InitHandCard();
  DropHolds();
}

// Resets only the player's own row; the holds and the other hands stay until DropHolds.
void DrawTable::InitHandCard() {
  ownCards.clear();
  for (const PlayingCard& slot : slots) {
    slot.TurnDown();
    slot.GetNode().Get<Button>()->OnClick.Clear();
  }
  HideMarks();
  SetSpacing(kRestingSpacing);
  SelfCardPanelTrans.Find("CardType").Hide();
}

void DrawTable::InitOtherHandCard() {
  for (const Node hand : otherHands) {
    std::ranges::for_each(CardsOf(hand), &PlayingCard::TurnDown);
    hand.Find("Bg").Hide();
  }
}

void DrawTable::HideMarks() {
  for (const PlayingCard& slot : slots) {
    slot.GetNode().Find("Show/Lock").Hide();
    slot.GetNode().Find("Show/Tips").Hide();
  }
}

void DrawTable::SetSpacing(float spacing) {
  // At the resting spacing of 10 the pitch is 136, and five cards lie at -272, -136, 0, 136 and
  // 272. At -126 the pitch is 0 and all lie at 0.
  const float pitch = spacing - kClosedSpacing;
  float x = -pitch * static_cast<float>(slots.size() - 1) / 2;
  for (const PlayingCard& slot : slots) {
    slot.GetNode().SetLocalPosition({x, 0});
    x += pitch;
  }
}

Routine DrawTable::WashCardHandAnimation() {
  float spacing = kRestingSpacing;
  while (spacing > kClosedSpacing) {
    // The clamp makes the last step land exactly on the closed spacing. The 136 units take 24
    // frames each way, so the time depends on the frame rate.
    spacing = std::max(spacing - kSpacingPerFrame, kClosedSpacing);
    SetSpacing(spacing);
    co_await NextFrame();
  }
  co_await Seconds(kSecondsInPile);
  while (spacing < kRestingSpacing) {
    spacing = std::min(spacing + kSpacingPerFrame, kRestingSpacing);
    SetSpacing(spacing);
    co_await NextFrame();
  }
}

void DrawTable::ShowHandCard(const std::vector<int32_t>& cards) {
  ownCards = cards;
  // Cards beyond the available slots are dropped, which keeps ownCards and slots on the same
  // indexes.
  ownCards.resize(std::min(cards.size(), slots.size()));
  for (size_t slot = 0; slot < ownCards.size(); ++slot) {
    ShowOwnCard(slot, cards[slot]);
    // Compares ranks only: of 103, 203 and 305, the first two get the mark.
    const bool isPaired = std::ranges::count(cards, RankOf(cards[slot]), &RankOf) > 1;
    slots[slot].GetNode().Find("Show/Tips").SetActive(isPaired);
  }
}

void DrawTable::ShowOwnCard(size_t slot, int card) {
  const Ref<Button> button = slots[slot].GetNode().Get<Button>();
  // Cleared until the turn is complete, so a tap in between cannot send the card that lay here
  // before.
  button->OnClick.Clear();
  ownCards[slot] = card;
  slots[slot].TurnUp(card, Own([this, button, card] {
                       OnSilentTap(button,
                                   [card] { Send(Actor_RichGameLockCard{.LockedCard = card}); });
                     }));
}

void DrawTable::ShowHold(int card, bool isHeld) {
  // The hold is recorded before the slot is looked up, so it counts even for a card that is not in
  // the player's row.
  if (isHeld) {
    lockCards.insert(card);
  } else {
    lockCards.erase(card);
  }
  const auto slot = std::ranges::find(ownCards, card) - ownCards.begin();
  if (slot == std::ssize(ownCards)) {
    return;
  }
  slots[slot].GetNode().Find("Show/Lock").SetActive(isHeld);
  for (const Node hand : otherHands) {
    const PlayingCard copy = CardsOf(hand)[slot];
    if (isHeld) {
      copy.TurnUp(card);
    } else {
      copy.TurnDown();
    }
  }
}

void DrawTable::DropHolds() {
  lockCards.clear();
  InitOtherHandCard();
}

std::vector<int32_t> DrawTable::WithoutHeld(std::vector<int32_t> cards) const {
  // Keeps the order of the remaining cards, which the callers rely on when they fill slots from
  // left to right.
  std::erase_if(cards, [this](int card) { return lockCards.contains(card); });
  return cards;
}

void DrawTable::ShowRedraw(const std::vector<int32_t>& cards) {
  const std::vector<int32_t> drawn = WithoutHeld(cards);
  auto next = drawn.begin();
  for (size_t slot = 0; slot < ownCards.size() && next != drawn.end(); ++slot) {
    // With 103, 205 and 307 in the row, 205 held, and 401, 205 and 112 arriving, slot 0 gets 401,
    // slot 1 keeps 205 and slot 2 gets 112. The holds must still be in place here, so DropHolds
    // may only come later.
    if (!lockCards.contains(ownCards[slot])) {
      ShowOwnCard(slot, *next++);
    }
  }
  HideMarks();
}

void DrawTable::ShowOwnClass(int result) {
  ShowClass(SelfCardPanelTrans.Find("CardType"), result);
}

// Takes the hands by value, since the coroutine goes on after its caller's list may be gone.
Routine DrawTable::RevealOtherHands(std::vector<CardList> hands) {
  // Entry 0 is skipped, so otherHands[0] shows hands[1]. Writing i + 1 on the left avoids the wrap
  // that size() - 1 would give for an empty list.
  for (size_t i = 0; i < otherHands.size() && i + 1 < hands.size(); ++i) {
    const Node hand = otherHands[i];
    FillFaceDownSlots(hand, hands[i + 1].Cards);
    co_await Seconds(kSecondsPerHand);
    hand.Find("Bg").SetActive(ShowClass(hand.Find("Bg/CardType"), hands[i + 1].Result));
  }
}

void DrawTable::FillFaceDownSlots(Node hand, const std::vector<int32_t>& cards) const {
  const std::vector<int32_t> drawn = WithoutHeld(cards);
  auto next = drawn.begin();
  for (const PlayingCard& slot : CardsOf(hand)) {
    // Slots already face up hold copies of held cards, which WithoutHeld has taken out of the
    // list, so the two stay in step.
    if (slot.IsFaceDown() && next != drawn.end()) {
      slot.TurnUp(*next++);
    }
  }
}

}  // namespace Tavrel::UI

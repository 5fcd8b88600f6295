// A card on either game's table: a handle to a node made from the part "playing-card".
#pragma once

#include <string>
#include <vector>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/scene/node.h"

namespace Tavrel::UI {

// A card's code is its suit times 100 plus its rank.
constexpr int SuitOf(int code) {
  return code / 100;
}
constexpr int RankOf(int code) {
  return code % 100;
}

class PlayingCard {
 public:
  explicit PlayingCard(Node node) : node(node) {}

  Node GetNode() const { return node; }
  bool IsFaceDown() const { return Back().IsActiveSelf(); }

  // Takes 0.2 s. Either of these cuts short a turn that is under way.
  void TurnUp(int code, Action onTurned = {}) const;
  void TurnDown() const;

 private:
  Node Face() const { return node.Find("Show"); }
  Node Back() const { return node.Find("UnShow"); }
  void Paint(int code) const;

  Node node;
};

// The children "1" to "5".
std::vector<PlayingCard> CardsOf(Node hand);

// The wallets at both tables read 9999, 12.35万, 2.50亿.
inline constexpr int kWalletDecimals = 2;

}  // namespace Tavrel::UI

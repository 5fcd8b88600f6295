// What the cells of the board have in common to show: blows, floating texts and flying loot.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

// Places are world positions.
class BoardEffects : public AWindow {
 public:
  // Where loot flies to.
  struct Counters {
    Node energy;
    Node pinkDiamonds;
    Node bag;
  };

  explicit BoardEffects(Counters counters) : counters(counters) {}

  static void SwingPickaxe(Node chui);
  // Twice to the colour and back.
  static void Flash(const Ref<Image>& image, Color color);

  // A text that rises and comes down again, and one that hops to a side.
  void ShowInfo(Vec2 place, std::string_view text);
  void FlyTo(Vec2 place, std::string_view text);
  void ShowEscapeNotice();
  void HideEscapeNotice() { monsterTips.Hide(); }

  void AnnounceEnergy(Vec2 place, int64_t amount);
  void FlyEnergy(Vec2 place, int64_t amount);
  void ShowPinkDiamonds(Vec2 place, int64_t amount);
  void ShowItem(Vec2 place, const ItemInfo& item, int64_t iconId);

 private:
  Node NewText(Vec2 place, std::string_view text);

  Bound<Node> ShuZiTrans{this, "ShuZi"};
  Bound<Node> monsterTips{this, "MonsterTips"};

  Counters counters;
};

}  // namespace ZoHotfix

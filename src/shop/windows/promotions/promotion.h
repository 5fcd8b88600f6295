// What the welfare and promotion windows share: tabs, rules, prices and showing rewards. Closing
// into the next popup and paying are in ui/dialogs/purchases.h, which every window may use.
#pragma once

#include "account/model/charge_model.h"
#include "account/model/lookup.h"
#include "core/text/format.h"
#include "ui/dialogs/purchases.h"
#include "ui/widgets/reward_slots.h"
#include "ui/widgets/window.h"

namespace ZoHotfix {

class Promotion : public AWindow {
 protected:
  void ShowsRulesOnTap(const Ref<Button>& button, std::string rules);

  // Runs `function(leading...)` whenever the toggle is turned on.
  template <class Function, class... Leading>
  void OnChosen(const Ref<Toggle>& toggle, Function function, Leading... leading) {
    toggle->OnChange([chosen = Own(std::move(function), std::move(leading)...)](bool isOn) {
      if (isOn) {
        chosen();
      }
    });
  }
};

int64_t PearlsFor(int32_t yuan);

inline bool Contains(const std::vector<int32_t>& chargeIds, int32_t chargeId) {
  return std::ranges::count(chargeIds, chargeId) > 0;
}

// The reward popup, for an answer that has its gold and red diamonds apart from its items.
void ShowReceived(const auto& answer) {
  ItemGetComponent::Instance()->ShowItemGet({.Gold = answer.Gold, .RedDiamond = answer.RedDiamond},
                                            answer.Items);
}

// Shows one of the alternatives below `parent`, hides the others, and returns the one.
Node ShowOnly(Node parent, std::string_view shown, std::span<const std::string_view> alternatives);

// A button of the part "pearl-button": a price beside the pearl mark, or a label alone.
void ShowPearlPrice(const Ref<Button>& button, std::string_view price,
                    std::string_view text = "Text");
void ShowPlainLabel(const Ref<Button>& button, std::string_view label,
                    std::string_view text = "Text");

// The cells of the part "reward-cell".
inline constexpr SlotParts kRewardCell{.icon = "ItemImage", .count = "Image/Text", .name = "Name"};
// A picture below "Prefabs/Items/" that is no item's own, such as the pile of gold "n1".
void ShowPile(const Ref<Image>& image, std::string_view pile);
// Gold and red diamonds as small piles, any other item as itself.
void ShowPileOrIcon(const Ref<Image>& image, int64_t itemId);

}  // namespace ZoHotfix

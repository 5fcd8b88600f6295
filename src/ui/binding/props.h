// The props of the lobby and of the cannon multiples, and of their items.
#pragma once

#include "proto/common/records.h"
#include "ui/binding/with_props.h"

namespace ZoHotfix {

// Holds the values that a window or an item shows, with ListMembers tying them to child paths.
// Assigning a field directly leaves no mark, whereas SetValue stores and marks in one step.
// SetProps shows nothing while no mark is queued.
struct ProposCombatBatteryItem : Quelm::PropsBase {
  void ListMembers(Quelm::StateMembers& members) const override;

  std::string BatteryIconPath;
  Node SetTransform;
  Node DamageTransform;
  // ListMembers leaves it out, so it reaches no widget and SetAllPropertyChanged passes it by.
  ZoHotfix::BatteryInfo BatteryInfo;
};

struct PropsCannonMultipleItem : Quelm::PropsBase {
  void ListMembers(Quelm::StateMembers& members) const override;

  std::string DmgText;
};

struct PropsLobbyMapItem : Quelm::PropsBase {
  void ListMembers(Quelm::StateMembers& members) const override;

  Engine::Action Action;
  Ref<Button> btnTest;
};

struct PropsLobbyWindow : Quelm::PropsBase {
  void ListMembers(Quelm::StateMembers& members) const override;

  std::vector<Ref<ProposCombatBatteryItem>> BatteryItems;
};

struct PropsCannonMultipleWindow : Quelm::PropsBase {
  void ListMembers(Quelm::StateMembers& members) const override;

  std::vector<Ref<PropsCannonMultipleItem>> PropsLevelItems;
};

struct ComponentLevelItem : Quelm::Component<PropsCannonMultipleItem> {
  // CreateComponent calls Load for this path, as IsAsyncLoad keeps its default of false.
  static constexpr Quelm::ComponentAttribute kComponent{"Windows/Quelm/Level/Item"};
};

}  // namespace ZoHotfix

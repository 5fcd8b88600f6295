/*
 * Ties the members of each props class to child paths and to the adaptors that show them. The name
 * given to Add is the key for SetValue, for change marks and for the cached binding.
 * AStateBase::Members runs a list once per class, so it must not depend on the values of one
 * instance.
 */
#include "ui/binding/props.h"

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace ZoHotfix {

using Quelm::BindTo;
using Quelm::StateMembers;

void ProposCombatBatteryItem::ListMembers(StateMembers& members) const {
  using Self = ProposCombatBatteryItem;
  members.Add("BatteryIconPath", &Self::BatteryIconPath, "Battery",
              BindTo<Image>("overrideSprite"));
  members.Add("SetTransform", &Self::SetTransform, "Seat");
  members.Add("DamageTransform", &Self::DamageTransform, "Damage");
}

void PropsCannonMultipleItem::ListMembers(StateMembers& members) const {
  members.Add("DmgText", &PropsCannonMultipleItem::DmgText, "DmgText", BindTo<Text>("text"));
}

void PropsLobbyMapItem::ListMembers(StateMembers& members) const {
  // Both members point at the same child. Records are kept by member name, so neither replaces the
  // other.
  members.Add("Action", &PropsLobbyMapItem::Action, "btnEnter", BindTo<Button>("onClick"));
  members.Add("btnTest", &PropsLobbyMapItem::btnTest, "btnEnter");
}

void PropsLobbyWindow::ListMembers(StateMembers& members) const {
  members.Add("BatteryItems", &PropsLobbyWindow::BatteryItems, "Game/Batterys");
}

void PropsCannonMultipleWindow::ListMembers(StateMembers& members) const {
  members.Add("PropsLevelItems", &PropsCannonMultipleWindow::PropsLevelItems, "Panel/Content");
}

}  // namespace ZoHotfix

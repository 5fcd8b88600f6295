// What the windows of the mode's menu share. At most one of them is open: the one that
// Msg::ChangeWindow last named, unless it was open already.
#pragma once

#include "core/namespaces.h"
#include "engine/scene/node.h"
#include "proto/fwd.h"
#include "ui/window/ids.h"

namespace ZoHotfix::HeroMenu {

inline constexpr int kHolySword = 3;

void ChangeWindow(WinEnum window);
// A window's answer to Msg::ChangeWindow.
void Toggle(WinEnum own, int named);

// The shared record of the battery list, or null. The next push of the list may free it.
BatteryInfo* FindHero(int batteryId);

enum class Order { TakeOut, Unlock, SendIn };

struct StateButton {
  std::string_view path;
  Order order;
};
// A hero's row and its details both have these, of which one shows.
inline constexpr StateButton kStateButtons[] = {
    {"EquipBtn", Order::TakeOut}, {"UnLockBtn", Order::Unlock}, {"UnEquipBtn", Order::SendIn}};

bool Allows(const BatteryInfo& hero, Order order);
// False, and nothing is sent, when the hero's state does not allow it by now.
bool Give(int batteryId, Order order);

// Without such a picture the image stays as it is.
void ShowPortrait(Node image, const BatteryInfo& hero);

}  // namespace ZoHotfix::HeroMenu

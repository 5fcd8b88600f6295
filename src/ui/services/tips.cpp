/*
 * Forwards short messages to the player: tips go to the flying component, notices open the popout
 * window.
 */
#include "ui/services/tips.h"

#include "ui/services/flying_component.h"
#include "ui/window/open.h"

namespace ZoHotfix {

void ShowTips(std::string_view info) {
  FlyingComponent::Instance()->ShowTips(info);
}

void ShowNotice(std::string_view text) {
  OpenWindow(WinEnum::Win_Popout, WinMsg::CustomMessage, text);
}

}  // namespace ZoHotfix

/*
 * Turns requests from features into calls on the one UIManager and keeps no state of its own.
 * Opening loads on demand and then shows, and a message that comes with it is sent last.
 */
#include "ui/window/open.h"

#include "ui/window/ui_manager.h"

namespace ZoHotfix {
namespace {

UILayer UsualLayerOf(WinEnum window) {
  switch (window) {
    case WinEnum::Win_Flying:
    case WinEnum::Win_Popout:
    case WinEnum::Win_Get:
    case WinEnum::Win_Pay:
      return UILayer::Top;
    default:
      return UILayer::Center;
  }
}

}  // namespace

void OpenWindow(WinEnum window, std::optional<UILayer> layer) {
  if (!UIManager::Inst()->GetWindow(window)) {
    UIManager::Inst()->LoadWindow(window);
  }
  // After a failed load the manager still holds no window, and ShowWindow logs that and returns.
  UIManager::Inst()->ShowWindow(window, layer.value_or(UsualLayerOf(window)));
}

void OpenWindow(WinEnum window, WinMsg message, Value data, std::optional<UILayer> layer) {
  OpenWindow(window, layer);
  SendToWindow(window, message, std::move(data));
}

void CloseWindow(WinEnum window) {
  // Asked first because the manager logs an error when told to close a window it does not hold.
  if (IsWindowOpen(window)) {
    UIManager::Inst()->CloseWindow(window);
  }
}

bool IsWindowOpen(WinEnum window) {
  const Ref<AWindow> loaded = UIManager::Inst()->GetWindow(window);
  return loaded && loaded->IsOpen();
}

void SendToWindow(WinEnum window, WinMsg message, Value data) {
  UIManager::Inst()->SendMessage(window, {message, std::move(data)});
}

}  // namespace ZoHotfix

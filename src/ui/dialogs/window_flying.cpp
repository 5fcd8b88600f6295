/*
 * Moves pooled tips across the screen and gives them back when their motion ends. Messages bring a
 * Lease, PutAt hangs its node under an anchor, and the tween's completion returns it. Open also
 * subscribes to the offline message, which opens the popout.
 */
#include "ui/dialogs/window_flying.h"

#include "engine/motion/tween.h"
#include "ui/window/open.h"

namespace Tavrel::UI {
namespace {

constexpr double kStillSeconds = 1;
constexpr double kRisingSeconds = 2;
constexpr float kRise = 80;

// Empty when the pool has taken the tip back while its message waited.
Node PutAt(const Lease& tip, Node anchor) {
  const Node node = tip.GetNode();
  if (node) {
    node.SetParent(anchor);
    // A pooled node may still stand where its last flight ended.
    node.SetLocalPosition({});
  }
  return node;
}

}  // namespace

void Window_Flying::RegisterActions() {
  Handle(WinMsg::Tips, &Window_Flying::Tips);
  Handle(WinMsg::DownTips, &Window_Flying::DownTips);
  Handle(WinMsg::FlyingText4Center2Top, &Window_Flying::Center2TopMessage);
}

void Window_Flying::Open() {
  AWindow::Open();
  // The exchange yields the old flag, so reopening the window does not subscribe a second time.
  if (!std::exchange(hearsOffline, true)) {
    Listen(Msg::UserIsOffLine, [] { OpenWindow(WinEnum::Win_Popout, WinMsg::OffLineInfo, ""); });
  }
}

void Window_Flying::Tips(const Lease& tip) {
  Rise(tip, Center, kRise);
}

void Window_Flying::DownTips(const Lease& tip) {
  // With a height of 0 the tip stays put, and the tween merely times its return after 1 + 2 = 3
  // seconds.
  Rise(tip, CenterDown, 0);
}

void Window_Flying::Rise(Lease tip, Node anchor, float height) {
  Transform().BringToFront();
  if (const Node node = PutAt(tip, anchor)) {
    Tween::MoveY(node, height, kRisingSeconds).Delayed(kStillSeconds).OnComplete([tip] {
      tip.GiveBack();
    });
  }
}

void Window_Flying::Center2TopMessage(const Lease& tip) {
  if (const Node node = PutAt(tip, CenterDown)) {
    // The whole flight takes 0.7 + 0.5 + 0.5 = 1.7 seconds.
    Sequence(node)
        .Wait(0.7)
        .Then(Tween::MoveY(node, 400, 0.5))
        .Then(Tween::MoveY(node, 600, 0.5))
        .OnComplete([tip] { tip.GiveBack(); });
  }
}

}  // namespace Tavrel::UI

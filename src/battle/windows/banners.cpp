/*
 * Runs two short-lived windows, each started by a window message and closed by its own timer: the
 * gold prize after 2.55 seconds, the plane's banner after 3. A message with no value closes the
 * window at once. Each window keeps a handle to what is running, so that a new message can replace
 * it.
 */
#include "battle/windows/banners.h"

#include "engine/motion/animator.h"

namespace Tavrel::UI {
namespace {

constexpr double kSecondsBeforeAmount = 0.55;
constexpr double kSecondsOfAmount = 2;
constexpr double kSecondsOfBanner = 3;

}  // namespace

void Window_SpecialGet::RegisterActions() {
  Handle(WinMsg::SpecialGet, &Window_SpecialGet::SpecialGetMessage);
}

void Window_SpecialGet::SpecialGetMessage(const std::string* amount) {
  const int64_t gold = amount ? ParseLong(*amount).value_or(0) : 0;
  if (gold == 0) {
    Close();
    return;
  }
  // Left running, the earlier celebration would close the window partway through the new one.
  showing.Stop();
  showing = WhileOpen(Celebrate(gold));
}

Routine Window_SpecialGet::Celebrate(int64_t gold) {
  const Node amount = Find("GetSpecialGold/Text");
  const Node plate = Find("GetSpecialGold/Image");
  amount.Get<Text>()->SetText(ToText(gold));
  amount.Hide();
  plate.Hide();
  Find<Animator>("GetSpecialGold/Animation")->Play("animation", Loop::Once);
  co_await Seconds(kSecondsBeforeAmount);
  amount.Show();
  plate.Show();
  co_await Seconds(kSecondsOfAmount);
  Close();
}

void Window_PlaneIn::RegisterActions() {
  Handle(WinMsg::SpecialPlaneIn, &Window_PlaneIn::OnSpecialPlaneIn);
}

void Window_PlaneIn::OnSpecialPlaneIn(const std::string* planeId) {
  if (!planeId || planeId->empty()) {
    Close();
    return;
  }
  showing.Stop();
  for (const Node banner : Find("Plane").Children()) {
    banner.SetActive(banner.Name() == *planeId);
    if (banner.IsActiveSelf()) {
      banner.Get<Animator>()->Play("enter", Loop::Once);
      showing = After(kSecondsOfBanner, &Window_PlaneIn::Close);
    }
  }
}

}  // namespace Tavrel::UI

/*
 * Drives one bar in two ways: from the real progress of a preload, or as a timed run that covers a
 * change of board.
 */
#include "lobby/windows/loading_panel.h"

#include "engine/random.h"

namespace ZoHotfix {
namespace {

constexpr float kHeadStart = 0.1f;
constexpr std::string_view kTreasureMapLook = "WB";
constexpr int kPercentPerStep = 2;
constexpr double kSecondsPerStep = 0.02;
constexpr double kSecondsWhenFull = 0.04;

}  // namespace

void LoadingPanel::RegisterActions() {
  Handle(WinMsg::SetLoadingAction, &LoadingPanel::SetLoadingAction);
}

void LoadingPanel::ShowPreload(float fraction) {
  // The bar runs ahead by a tenth, so 0.5 shows as 0.6. From 0.9 on it is full, yet the panel
  // stays until the real fraction reaches 1.
  const float shown = std::min(fraction + kHeadStart, 1.0f);
  ShowProgress(shown, General(shown * 100));
  Transform().SetActive(fraction < 1);
}

void LoadingPanel::SetLoadingAction(const std::string& look) {
  const int count = treasureBackgrounds.ChildCount();
  // Index -1 matches no child, so any other look hides all the treasure backgrounds.
  const int chosen = look == kTreasureMapLook ? Random::Range(0, count) : -1;
  for (int i = 0; i < count; ++i) {
    treasureBackgrounds.Child(i).SetActive(i == chosen);
  }
  // A run still under way would go on moving the same bar, and would hide the panel in the middle
  // of the new one.
  transition.Stop();
  transition = Start(FillBar());
}

Routine LoadingPanel::FillBar() {
  Transform().Show();
  // Fifty steps of 0.02 seconds make about one second, from 2 to 100 percent.
  for (int percent = kPercentPerStep; percent <= 100; percent += kPercentPerStep) {
    ShowProgress(ShareOf(percent, 100), ToText(percent));
    co_await Seconds(kSecondsPerStep);
  }
  co_await Seconds(kSecondsWhenFull);
  Transform().Hide();
}

void LoadingPanel::ShowProgress(float fraction, std::string_view percent) {
  bar->SetValue(fraction);
  label->SetText(Format("正在加载中...{0}%", percent));
}

}  // namespace ZoHotfix

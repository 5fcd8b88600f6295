/*
 * Runs the appraisal bar as a routine and sends the request only after the bar's last step.
 */
#include "ui/widgets/appraisal.h"

#include "core/text/format.h"
#include "engine/widgets/slider.h"
#include "net/hotfix/gate.h"
#include "proto/game/player.h"

namespace ZoHotfix {
namespace {

// 101 steps of 0.01 seconds add up to 1.01 seconds of waiting.
constexpr int kSteps = 101;
constexpr double kSecondsPerStep = 0.01;

}  // namespace

Routine Appraise(Node overlay, int32_t itemId) {
  const Ref<Slider> bar = overlay.Find<Slider>("Slider");
  overlay.Show();
  for (int step = 1; step <= kSteps; ++step) {
    bar->SetValue(ShareOf(step, kSteps));
    co_await Seconds(kSecondsPerStep);
  }
  Send(Actor_BagItemJianDing{.ItemId = itemId});
}

}  // namespace ZoHotfix

/*
 * Turns news of bonus planes into windows on the top layer, each given its reward, plane id or
 * gold as its value. The games close their own window before they open it again. The banner waits,
 * and is dropped if the battle ends first.
 */
#include "battle/field/bonus_planes.h"

#include "battle/field/battle_span.h"
#include "engine/clock.h"
#include "ui/window/open.h"

namespace ZoHotfix {
namespace {

constexpr double kSecondsBeforeBanner = 6;

void StartGame(WinEnum window, WinMsg message, Value reward) {
  CloseWindow(window);
  OpenWindow(window, message, std::move(reward), UILayer::Top);
}

}  // namespace

void BonusPlanes::OnShowPlaneIn(int planeId) {
  if (IsWindowOpen(WinEnum::Win_RichGame)) {
    return;
  }
  RunLaterInBattle(kSecondsBeforeBanner, [planeId] {
    OpenWindow(WinEnum::Win_PlaneIn, WinMsg::SpecialPlaneIn, std::to_string(planeId), UILayer::Top);
  });
}

// Both the frame and the content must match for a push to be skipped: equal rewards in frames 500
// and 501 open the window twice.
void BonusPlanes::OnAttackSpecialPlaneResult(const Actor_YaoQianShuReward& reward) {
  // This push is published twice, and closing the window pays the tree out unplayed.
  if (frameOfLastTree == Clock::FrameCount() && lastTree == reward) {
    return;
  }
  frameOfLastTree = Clock::FrameCount();
  lastTree = reward;
  StartGame(WinEnum::Win_YaoQianShu, WinMsg::YaoQianShu, reward);
}

void BonusPlanes::OnAttackJBPPlaneResult(const Actor_JuBaoPenDeath& reward) {
  StartGame(WinEnum::Win_JuBaoPen, WinMsg::JuBaoPen, reward);
}

void BonusPlanes::OnAttackTreasurePlaneResult(const Actor_TreasureReward& reward) {
  StartGame(WinEnum::Win_Treasure, WinMsg::Treasure, reward);
}

void ShowSpecialGold(int64_t gold) {
  OpenWindow(WinEnum::Win_SpecialGet, WinMsg::SpecialGet, std::to_string(gold), UILayer::Top);
}

}  // namespace ZoHotfix

/*
 * Shows how far the player is towards the next cannon multiple, and asks the server to unlock it
 * on a tap. Progress pushes fill the bar and its labels, and bring the drawer out when the
 * multiple is ready. Pushes and taps alike move the drawer through Slide, which keeps the flag
 * that both of them read.
 */
#include "battle/windows/unlock_panel.h"

#include "battle/model/map_helper.h"
#include "core/kw_debug.h"
#include "proto/game/weapons.h"
#include "proto/game/welfare.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kDirectUpgradeLevel = 5000;
constexpr float kOutX = -180;
constexpr double kSlideSeconds = 0.3;
constexpr double kSecondsOut = 3;

// Counts on ids that follow one another: with 7 as the highest unlocked it looks for 8. Past the
// last id, or with nothing unlocked, no request is sent.
void UnlockNext() {
  const auto highest = MapHelper::CannonMultipleMaxUnloCkInfo();
  if (!highest) {
    return;
  }
  if (const auto next =
          FindFirst(MapHelper::CannonMultipleInfos(), &CannonMultipleInfo::CannonMultipleId,
                    int64_t{highest->CannonMultipleId} + 1)) {
    Send(Actor_CannonMultipleUnLock{.CannonMultipleId = next->CannonMultipleId});
  }
}

}  // namespace

void UnlockPanel::Init() {
  Listen(&UnlockPanel::OnProgress);
  Listen(&UnlockPanel::OnLoginReward);
  OnSilentTap(Transform().Get<Button>(), &UnlockPanel::Toggle);
  OnSilentTap(Find<Button>("LevelUpBtn"), &UnlockNext);
  OnSilentTap(directUpgrade, [] { OpenWindow(WinEnum::Win_PaoBeiLevelUp); });
}

void UnlockPanel::ShowDirectUpgrade() {
  const auto highest = MapHelper::CannonMultipleMaxUnloCkInfo();
  if (highest) {
    KwDebug::LogFormat("maxPaoTai:{0}", highest->Level);
  }
  // Without any unlocked multiple the offer stays hidden too.
  directUpgrade->GetNode().SetActive(highest && highest->Level < kDirectUpgradeLevel);
}

void UnlockPanel::OnLoginReward(const Actor_GetLoginReward& answer) {
  if (answer.Error == 0) {
    directUpgrade->GetNode().Hide();
  }
}

void UnlockPanel::OnProgress(const Actor_PaoTaiUnLockPercent& progress) {
  // A target of 0 counts as no progress, which avoids dividing by it.
  const float share = progress.FocusDamage > 0 ? static_cast<float>(progress.CurrentDamage) /
                                                     static_cast<float>(progress.FocusDamage)
                                               : 0;
  const int percent = Saturate<int>(share * 100);
  const bool isReady = percent > 100;
  bar->SetValue(share);
  nextLevel->SetText(isReady ? "可解锁" : ToText(progress.NextLevel));
  barLabel->SetText(isReady ? "点击解锁新炮台" : Format("当前进度{0}%", percent));
  readyMark.SetActive(isReady);
  // A drawer that is already out is left alone, so repeated pushes don't restart its slide. One
  // that came out this way has no timer to send it back.
  if (isReady && !PaoTaiUnLockBtnIsShow) {
    Slide(true);
  }
}

void UnlockPanel::Toggle() {
  Slide(!PaoTaiUnLockBtnIsShow);
  // Slide has just flipped the flag, so this asks whether the drawer is now on its way out.
  if (PaoTaiUnLockBtnIsShow) {
    After(kSecondsOut, &UnlockPanel::Slide, false);
  }
}

void UnlockPanel::Slide(bool out) {
  PaoTaiUnLockBtnIsShow = out;
  // A slide still under way is ended first, or two tweens would pull at the same x.
  slide.Kill();
  slide = Tween::MoveX(Transform(), out ? kOutX : 0, kSlideSeconds);
}

}  // namespace ZoHotfix

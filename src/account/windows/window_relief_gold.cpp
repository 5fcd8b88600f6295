/*
 * Shows how much gold was granted and how many of the day's grants are used, and plays a reward
 * sound; an action without a grant closes the window.
 */
#include "account/windows/window_relief_gold.h"

#include "proto/game/welfare.h"

namespace ZoHotfix {

void Window_ReliefGold::RegisterActions() {
  Handle(WinMsg::ReliefGold, &Window_ReliefGold::ShowGrant);
}

void Window_ReliefGold::Init() {
  OnSilentTap(CloseBtn, &Window_ReliefGold::Close);
}

void Window_ReliefGold::ShowGrant(const Actor_ReliefRewardInfo* grant) {
  if (!grant) {
    Close();
    return;
  }
  GoldText->SetText(Format("金币 X {0}", grant->Gold));
  // A first grant out of three reads as 1 taken, 3 for today.
  CountTipsCount->SetText(Format(
      "<color=#FFFFFF>当前已领</color><color=#FFFF00> {0} </color><color=#FFFFFF>次</color>"
      "<color=#FFFFFF> (今日可领</color><color=#FFFF00> {1} </color><color=#FFFFFF>次)</color>",
      grant->TodayGetCount, grant->TodayMaxCount));
  PlaySound("getreward", 0.8f);
}

}  // namespace ZoHotfix

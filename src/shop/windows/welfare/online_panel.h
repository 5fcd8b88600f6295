// The welfare hub's rewards for the time spent online: today's above, the days' below.
#pragma once

#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class OnlinePanel : public Promotion {
 private:
  void Init() override;
  void ShowOnlineUI(const Actor_OnlineRewardData& data);
  void ShowTimed(Node slot, const OnlineRewardData& reward, bool isClaimable);
  void ShowCumulative(Node slot, const OnlineRewardData& reward, bool isClaimable, int fullDays);
  void ClaimsOnTap(const Ref<Button>& button, const OnlineRewardData& reward);
  void OnClaimed(const Actor_GetOnlineReward& answer);

  Bound<Node> timedRow{this, "Top"};
  Bound<Node> cumulativeRow{this, "Down"};
  Bound<Text> timeToday{this, "Top/Timer/Text"};
};

}  // namespace ZoHotfix

/*
 * Draws two rows of rewards from one answer, one row for today's online time and one for a count
 * of full days, and keeps the "online" red dot in step with them. Each reward finds its slot by
 * its index, then ShowTimed or ShowCumulative fills it and ClaimsOnTap binds its button. A
 * successful claim asks for the data again, which redraws both rows and the dot.
 */
#include "shop/windows/welfare/online_panel.h"

#include "core/text/date_time.h"
#include "engine/motion/animator.h"
#include "proto/game/welfare.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/red_dots.h"

namespace ZoHotfix {
namespace {

constexpr int kTimedType = 1;
constexpr int kSecondsPerMinute = 60;

}  // namespace

void OnlinePanel::Init() {
  Listen(&OnlinePanel::ShowOnlineUI);
  ListenForSuccess(&OnlinePanel::OnClaimed);
}

void OnlinePanel::ShowOnlineUI(const Actor_OnlineRewardData& data) {
  timeToday->SetText("今日在线时长：" + DurationInWords(data.TodayOnlineTime, WholeDays::Dropped));
  // Slots keep their state between answers, so all are hidden before those with a reward are shown
  // again.
  for (const Node row : {Node(timedRow), Node(cumulativeRow)}) {
    std::ranges::for_each(NumberedChildren(row), &Node::Hide);
  }

  bool isAnyClaimable = false;
  for (const OnlineRewardData& reward : data.RewardDatas) {
    const bool isTimed = reward.Type == kTimedType;
    // The two kinds measure different things: timed rewards compare seconds online today, the
    // others compare days. A timed reward with Time 1800 is claimable from 1800 seconds on and is
    // labelled 30 minutes.
    const int progress = isTimed ? data.TodayOnlineTime : data.FullDayOnlineTimeCount;
    const bool isClaimable = !reward.IsGet && progress >= reward.Time;
    const Node slot = (isTimed ? timedRow : cumulativeRow).TryFind(ToText(reward.Index));
    // ShowTimed reads the first reward item, so a timed entry without one must be skipped here.
    // Skipped entries do not light the red dot either.
    if (!slot || (isTimed && reward.Rewards.empty())) {
      continue;
    }
    isAnyClaimable |= isClaimable;
    slot.Show();
    if (isTimed) {
      ShowTimed(slot, reward, isClaimable);
    } else {
      ShowCumulative(slot, reward, isClaimable, progress);
    }
  }
  SetRedDot("online", isAnyClaimable);
}

void OnlinePanel::ShowTimed(Node slot, const OnlineRewardData& reward, bool isClaimable) {
  const ItemInfo& item = reward.Rewards.front();
  slot.Find<Text>("Get/Text")->SetText(ToText(item.Num));
  if (item.ItemId == ItemIdType::Gold) {
    ShowPile(slot.Find<Image>("Get/Item"), "j2");
  } else {
    ShowItemIcon(slot.Find<Image>("Get/Item"), item.ItemId);
  }
  slot.Find<Text>("Get/Timer/Text")->SetText(Format("{0}分钟", reward.Time / kSecondsPerMinute));
  slot.Find("Get/Status").SetActive(reward.IsGet);
  slot.Find("Get/Unlock").SetActive(isClaimable);
  if (!reward.IsGet && !isClaimable) {
    slot.Find<Animator>("BgFigure")->Play("daiji1", Loop::Forever);
  }
  ClaimsOnTap(slot.Find<Button>("Get"), reward);
}

void OnlinePanel::ShowCumulative(Node slot, const OnlineRewardData& reward, bool isClaimable,
                                 int fullDays) {
  slot.Find<Text>("Count/Text")->SetText(Format("{0}/{1}", fullDays, reward.Time));
  slot.Find("unlock").SetActive(isClaimable);
  slot.Find("Status").SetActive(reward.IsGet);
  ClaimsOnTap(slot.Find<Button>("Image"), reward);
}

void OnlinePanel::ClaimsOnTap(const Ref<Button>& button, const OnlineRewardData& reward) {
  // The claim is built now and held by value, because the reward belongs to the message being
  // drawn and may be gone by the time of the tap.
  OnTap(button, [claim = Actor_GetOnlineReward{.Type = reward.Type, .Index = reward.Index}] {
    Send(claim);
  });
}

void OnlinePanel::OnClaimed(const Actor_GetOnlineReward& answer) {
  if (!answer.Rewards.empty()) {
    ItemGetComponent::Instance()->ShowItemGet(answer.Rewards.front().ItemId,
                                              answer.Rewards.front().Num);
  }
  Send(Actor_OnlineRewardData{});
}

}  // namespace ZoHotfix

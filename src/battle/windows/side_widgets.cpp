/*
 * Drives three small widgets beside the battle: the companions who can be called for help, the
 * progress towards the shot reward, and the new player's activity strip. They share no state with
 * one another. Each one draws what the server's messages bring, and the strip also adds experience
 * locally between two answers.
 */
#include "battle/windows/side_widgets.h"

#include "account/model/charge_component.h"
#include "battle/field/battle_span.h"
#include "battle/field/coin_effects.h"
#include "battle/field/field_ids.h"
#include "battle/field/plane_component.h"
#include "battle/model/map_helper.h"
#include "core/text/date_time.h"
#include "proto/game/activities.h"
#include "proto/game/battle.h"
#include "proto/game/welfare.h"
#include "shop/model/red_packet_component.h"
#include "ui/services/item_get_component.h"

namespace ZoHotfix {
namespace {

// A companion's number is also the VIP level that it asks for.
constexpr IdRange kCompanions{1, 3};
constexpr double kSecondsBeforeCompanionPays = 1;
constexpr int64_t kShotsForReward = 200;

void OnBossHelpBtnClick(int companion) {
  // Companion 2 asks for VIP 2, so a player at level 1 gets the tip and a player at level 2 gets
  // the dialog.
  if (ChargeComponent::Instance()->GetRoleVipLevel() < companion) {
    ShowTips(Format("该伙伴需要VIP{0}才能支援哦！", companion));
  } else {
    OpenWindow(WinEnum::Win_Popout, WinMsg::GameBossHelp, ToText(companion));
  }
}

}  // namespace

void Companions::Init() {
  for (int companion = kCompanions.first; companion <= kCompanions.last; ++companion) {
    OnSilentTap(Find<Button>(Format("Btn{0}", companion)), &OnBossHelpBtnClick, companion);
  }
  ListenForSuccess(&Companions::OnBossHelpBtnClickResponse);
}

void Companions::OnBossHelpBtnClickResponse(const Actor_GameBossHelp& answer) {
  // An answer that comes outside a battle, or that names a companion other than 1 to 3, shows
  // nothing.
  if (IsInBattle() && kCompanions.Contains(answer.BossHelpId)) {
    // ShowCompanion starts the effect right here, while the arguments are evaluated. The seconds
    // it returns tell the routine how long to wait before the planes are cleared.
    WhileOpen(OnShowGetGold(CoinEffects::ShowCompanion(answer.BossHelpId), answer.Gold));
  }
}

Routine Companions::OnShowGetGold(double seconds, int64_t gold) {
  co_await Seconds(seconds);
  PlaySound("bossboom", 0.1f);
  PlaneComponent::Instance()->ClearAllPlane(PlaneComponent::kEveryLevel);
  // The gold follows the clearing by one second: after an effect of 2 seconds it shows at about 3.
  co_await Seconds(kSecondsBeforeCompanionPays);
  ItemGetComponent::Instance()->ShowItemGet(ItemIdType::Gold, gold);
}

void ShotProgress::Init() {
  reachedMark.Find<Text>("Text")->SetText("<color=#ffffff>奖励</color>\n    达成");
  OpensOnTap(Transform().Get<Button>(), WinEnum::Win_RedPocketEx);
  Listen(&ShotProgress::OnProgress);
}

void ShotProgress::Reset() {
  Transform().SetActive(MapHelper::CurrentMapId() == MapHelper::kBattleMapId);
  // Starts from the stored count. Later counts come with the server's progress messages and
  // replace it.
  ShowRedPocketProgressUI(RedPacketComponent::Instance()->TotalFireCount);
}

void ShotProgress::OnProgress(const Actor_GetRedPocketProgressEx& answer) {
  ShowRedPocketProgressUI(answer.TotalFireCount);
}

void ShotProgress::ShowRedPocketProgressUI(int64_t shots) {
  // 150 shots leave 50 missing, and 230 leave none. The clamp keeps the number between 0 and 200,
  // so the caption cannot show a negative one.
  const int64_t missing = kShotsForReward - std::clamp<int64_t>(shots, 0, kShotsForReward);
  reachedMark.SetActive(missing == 0);
  RedPocketProgress->fillAmount = ShareOf(shots, kShotsForReward);
  caption->SetText(missing == 0 ? "可领取红钻" : Format("还差{0}炮", missing));
}

void NewPlayerStrip::Init() {
  Listen(&NewPlayerStrip::OnActivity);
  Listen(&NewPlayerStrip::OnLevelUp);
  Listen(Msg::C2C_UpdateNewUserActivityExp, &NewPlayerStrip::AddExp);
  Listen(Msg::ChangeBossRound, [this](bool isOn) {
    IsInBoss = isOn;
    ShowOrHide();
  });
  // The mark says where to tap, so it does what the strip does.
  OnSilentTap(Find<Button>("InfoBtn"), &NewPlayerStrip::OpenActivity);
  OnSilentTap(Find<Button>("Click"), &NewPlayerStrip::OpenActivity);
}

void NewPlayerStrip::OpenActivity() {
  claimMark.Hide();
  OpenWindow(WinEnum::Win_NewUserActivity);
}

void NewPlayerStrip::OnActivity(const Actor_GetNewUserActivity& activity) {
  // Looks up the level after the current one, whose Exp is the goal of the bar. The sum is made in
  // 64 bits, so it cannot overflow.
  const auto next = FindFirst(activity.NewUserActivitys, &NewUserActivityData::Level,
                              int64_t{activity.Level} + 1);
  CurrentLevel = activity.Level;
  CurrentRedPacket = activity.RedPacket;
  CurrentExp = activity.Exp;
  // Zero stands for no further level, and SetNewUserActivityInfo then shows a full bar.
  NextExp = next ? next->Exp : 0;
  SetNewUserActivityInfo();
  // If the time cannot be parsed, isExpired and the visibility stay as they were. The expiry is
  // compared just when an answer arrives, so the strip does not vanish by itself at that moment.
  if (const auto end = DateTime::Parse(activity.ExpiredTime)) {
    isExpired = DateTime::Now() >= *end;
    ShowOrHide();
  }
}

void NewPlayerStrip::ShowOrHide() {
  // The two reasons to hide are kept apart, so the end of a boss round does not bring back an
  // expired strip.
  Transform().SetActive(!isExpired && !IsInBoss);
}

void NewPlayerStrip::OnLevelUp(const Actor_NewUserActivityRewardNotify& notice) {
  // The level is not raised here. The request fetches the whole state again, and OnActivity draws
  // it.
  Send(Actor_GetNewUserActivity{});
  if (notice.HasRedPacket) {
    claimMark.Show();
  }
  ShowTips("机长,你的活动等级提升啦！");
}

void NewPlayerStrip::AddExp(int64_t exp) {
  // This moves the bar but not the level. The next OnActivity overwrites the sum with the server's
  // figure.
  CurrentExp = SaturatingAdd(CurrentExp, exp);
  SetNewUserActivityInfo();
}

void NewPlayerStrip::SetNewUserActivityInfo() {
  const double share =
      NextExp > 0
          ? std::clamp(static_cast<double>(CurrentExp) / static_cast<double>(NextExp), 0.0, 1.0)
          : 1;
  // The share is cut and not rounded, so 0.9996 gives 999 and reads 99.9%. The text thus reaches
  // 100% only when the goal is met.
  const auto thousandths = static_cast<int>(share * 1000);
  level->SetText(Format("Lv.{0}", CurrentLevel));
  redPacket->SetText(Format("红包{0}元", CurrentRedPacket));
  percent->SetText(Format("{0}%", static_cast<float>(thousandths) / 10));
  expBar->fillAmount = static_cast<float>(share);
}

}  // namespace ZoHotfix

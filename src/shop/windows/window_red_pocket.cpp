/*
 * Shows how far the player is towards each tier and opens the packets that are claimed. Open asks
 * the server for the progress, whose arrival makes Refresh redraw the tiers from
 * RedPacketComponent. A tap on a reached tier sends a claim; its answer goes to OnClaimed, which
 * fills the prize panel and either waits for a tap or calls Reveal itself. A claim is followed by
 * a new request for progress, so that the tiers catch up with it.
 */
#include "shop/windows/window_red_pocket.h"

#include "account/model/user_component.h"
#include "engine/motion/animator.h"
#include "engine/widgets/slider.h"
#include "proto/game/battle.h"
#include "shop/model/red_packet_component.h"

namespace ZoHotfix {
namespace {

constexpr int kVipForAutoOpening = 3;
constexpr double kSecondsOnShow = 3;

bool MayOpenAutomatically() {
  const Ref<UserComponent> player = UserComponent::Instance();
  return player->User && player->User->VIP >= kVipForAutoOpening;
}

void AskForProgress() {
  Send(Actor_GetRedPocketProgress{});
}

void Claim(int tier) {
  Send(Actor_GetRedPocket{.RedPocketProgress = tier});
}

}  // namespace

void Window_RedPocket::Init() {
  OnSilentTap(BtnClose, &Window_RedPocket::Close);
  OnSilentTap(OpenRedPocket.Find<Button>("BG"), &Window_RedPocket::OnPanelTap);
  OnSilentTap(OpenRedPacketBtn, &Window_RedPocket::Reveal);
  for (int tier = 1; tier <= RedPacketComponent::kTierCount; ++tier) {
    // The server is sent tiers counted from 1, while ShowTier and the configuration count them
    // from 0.
    OnSilentTap(Find<Button>(Format("Btn{0}/BtnUnlock", tier)), &Claim, tier);
  }
  AutoReceiver3->OnChange(this, &Window_RedPocket::OnAutoToggle);

  Listen(Msg::RedPocketProgress, &Window_RedPocket::Refresh);
  Listen(&Window_RedPocket::OnAttack);
  ListenForSuccess(&Window_RedPocket::OnClaimed);
}

void Window_RedPocket::Open() {
  AWindow::Open();
  // It may have been ticked under another account.
  if (!MayOpenAutomatically()) {
    AutoReceiver3->SetOn(false);
  }
  OpenRedPocket.Hide();
  AskForProgress();
}

void Window_RedPocket::Refresh() {
  const auto& progress = RedPacketComponent::Instance()->Progress;
  // There is nothing to draw before an answer has been stored.
  if (!progress) {
    return;
  }
  for (int index = 0; index < RedPacketComponent::kTierCount; ++index) {
    // When fewer tiers are configured than the window has buttons for, the surplus buttons are
    // hidden, and ShowTier never reads past the end of the list.
    const bool exists = index < std::ssize(progress->RedPocketConfig);
    Find(Format("Btn{0}", index + 1)).SetActive(exists);
    if (exists) {
      ShowTier(index, *progress);
    }
  }
}

void Window_RedPocket::ShowTier(int index, const Actor_GetRedPocketProgress& progress) {
  const Ref<RedPacketComponent> counters = RedPacketComponent::Instance();
  const ProtoUserRedPocket& tier = progress.RedPocketConfig[index];
  const bool isReached = counters->IsIndexRedPacketCanGet(index);
  // The nodes are numbered from 1: index 0 fills Scrollbar1, 1/unlock and Btn1.
  const int number = index + 1;

  RedPocketProgressBar.Find<Slider>(Format("Scrollbar{0}", number))
      ->SetValue(isReached ? 1 : ShareOf(progress.UserHarm, tier.RedPocketCodition));
  RedPocketProgressBar.Find(Format("{0}/unlock", number)).SetActive(isReached);

  const Node card = Find(Format("Btn{0}", number));
  const std::vector<int32_t>& range = tier.RedDiamondRewards;
  // The price is a span from the first reward to the second, so a list without both ends leaves it
  // blank.
  card.Find<Text>("Price")->SetText(range.size() < 2
                                        ? ""
                                        : Format("{0}-{1}", GeneralWan(range[0], kAlwaysInWan),
                                                 GeneralWan(range[1], kAlwaysInWan)));
  card.Find<Text>("State")->SetText(isReached ? "可开启" : "未达成");
  card.Find<Text>("ProgressState")
      ->SetText(isReached ? "<color=#FFEF77>点击上方按钮领取奖励</color>"
                          : Format("再点杀<color=#87E162>{0}</color>下可领取",
                                   counters->GetNeedAttackCount(index)));
  // The claim button exists for the player only on a reached tier.
  card.Find("BtnUnlock").SetActive(isReached);
  if (isReached) {
    card.Find<Animator>("BtnUnlock")->Play("daiji", Loop::Forever);
  }
}

// The attacks that are still needed follow the weapon in use.
void Window_RedPocket::OnAttack(const Actor_AttackMonster& attack) {
  if (attack.Error == 0) {
    Refresh();
  }
}

void Window_RedPocket::OnAutoToggle(bool isOn) {
  if (isOn && !MayOpenAutomatically()) {
    ShowTips("VIP3开启该功能哦！");
    AutoReceiver3->SetOn(false);
  }
  // Read back from the toggle instead of taken from isOn, so that a tick refused above is stored
  // as off.
  RedPacketComponent::Instance()->IsAutoGet3 = AutoReceiver3->IsOn();
}

void Window_RedPocket::OnClaimed(const Actor_GetRedPocket& prize) {
  const Ref<RedPacketComponent> counters = RedPacketComponent::Instance();
  const bool opensItself = counters->IsAutoGet1 || counters->IsAutoGet2 || counters->IsAutoGet3;
  // The timer of an earlier prize may still be running and would hide the panel under the new one.
  hidingPanel.Stop();
  OpenRedPocket.Show();
  // The button for opening is of use only when the packet does not open by itself.
  OpenRedPacketBtn->GetNode().SetActive(!opensItself);
  // The texts are filled in while the reward is hidden, so it is ready when Reveal or OnPanelTap
  // shows it.
  rewardImage.Hide();
  rewardImage.Find<Text>("Text")->SetText(ToText(prize.RedPocket));
  // Ten thousand red diamonds are also one yuan.
  const std::string yuan = GeneralWan(prize.RedPocket, kAlwaysInWan, "元");
  rewardImage.Find<Text>("RedText")->SetText("=" + yuan);
  AskForProgress();
  if (opensItself) {
    ShowTips(Format("成功领取{0}红钻(={1})", prize.RedPocket, yuan));
    Reveal();
  }
}

void Window_RedPocket::Reveal() {
  rewardImage.Show();
  OpenRedPacketBtn->GetNode().Hide();
  // Restarts the three seconds, so that one hiding at most is pending.
  hidingPanel.Stop();
  hidingPanel = After(kSecondsOnShow, [this] {
    rewardImage.Hide();
    OpenRedPocket.Hide();
  });
}

void Window_RedPocket::OnPanelTap() {
  // The first tap on an unopened packet only shows the reward. It starts no timer, so the reward
  // stays until the next tap, which puts the panel away and closes the whole window.
  if (!rewardImage.IsActive()) {
    rewardImage.Show();
    OpenRedPacketBtn->GetNode().Hide();
    return;
  }
  OpenRedPocket.Hide();
  AskForProgress();
  Close();
}

}  // namespace ZoHotfix

/*
 * Shows the rewards of one message in a row of slots. Four messages lead to Show, each with its
 * own Kind, which selects the header, the gold picture and the animation. A Plain popup grows into
 * view and closes itself after a while; the other kinds stay until they are tapped. Data that
 * holds no reward map closes the window.
 */
#include "account/windows/window_get.h"

#include "activities/model/novice_component.h"
#include "engine/motion/tween.h"
#include "ui/widgets/reward_slots.h"

namespace ZoHotfix {
namespace {

constexpr double kPopInSeconds = 0.1;
constexpr double kSecondsOnShow = 5;
constexpr int kGuideStepAfterReward = 12;
constexpr SlotParts kSlot{.icon = "ItemImage", .count = "Image/Text", .name = "Name"};

}  // namespace

void Window_Get::RegisterActions() {
  for (const auto& [name, kind] : {std::pair{WinMsg::ShowGetItem, Kind::Plain},
                                   {WinMsg::ShowVipGetItem, Kind::Vip},
                                   {WinMsg::PercentDrops, Kind::BossShare},
                                   {WinMsg::KillDrops, Kind::BossKill}}) {
    Handle(name, [this, kind](const Value& data) { Show(kind, data.TryAs<RewardMap>()); });
  }
}

void Window_Get::Init() {
  OnSilentTap(CloseBtn, &Window_Get::Dismiss);
}

void Window_Get::Show(Kind kind, const RewardMap* rewards) {
  // Comes before everything else, so that the timer of an earlier Plain popup cannot close this
  // one early, whatever its kind.
  closing.Stop();
  PercentTrans.SetActive(kind == Kind::BossShare);
  ZhiMingTrans.SetActive(kind == Kind::BossKill);
  if (!rewards) {
    Close();
    return;
  }
  PlaySound("getreward");
  FillSlots(kind, *rewards);
  if (kind == Kind::Plain) {
    PopIn();
    closing = After(kSecondsOnShow, [this] {
      // A new player who only watches the appraisal's reward must not lose the guide.
      IsWindowOpen(WinEnum::Win_JianDing) ? Dismiss() : Close();
    });
  } else {
    backdrop->Play("1", Loop::Once);
  }
}

void Window_Get::FillSlots(Kind kind, const RewardMap& rewards) {
  RewardPairs listed;
  for (const auto& [itemId, count] : rewards) {
    // Entries with a count of 0 take no slot, so the rewards shown stand without gaps.
    if (count != 0) {
      listed.push_back({itemId, count});
    }
  }
  const std::vector<Node> slots = Trans.Children();
  ShowRewards(slots, listed, kSlot);

  // Bounded by both sizes: with 10 rewards and 8 slots, the first 8 are visited.
  for (size_t i = 0; i < std::min(listed.size(), slots.size()); ++i) {
    if (listed[i][0] == ItemIdType::Gold && kind != Kind::Vip) {
      // Must follow ShowRewards, which fills the same icon. Gold in a Vip popup keeps the picture
      // from there.
      ShowPicture(slots[i].Find<Image>(kSlot.icon),
                  PictureOf(kind == Kind::Plain ? "Templates/Items/n1" : "Templates/Items/j2"));
    }
    if (kind != Kind::Plain) {
      slots[i].Find<Animator>("Bg")->Play("daiji", Loop::Once);
    }
  }
}

// The tap that won the reward must not also dismiss it. The blocker stands at full size from the
// start, so that no tap reaches the window beneath while the rest grows.
void Window_Get::PopIn() {
  const Node closeSurface = CloseBtn->GetNode();
  closeSurface.Hide();
  for (const Node part : Transform().Children()) {
    if (part != blocker && part != closeSurface) {
      // A popup that follows within 0.1 seconds may find the last growth still running, and that
      // would go on changing the scale set here.
      Tween::KillAll(part);
      part.SetScale(0);
      Tween::Scale(part, 1, kPopInSeconds);
    }
  }
  After(kPopInSeconds, [closeSurface] { closeSurface.Show(); });
}

// The way out that goes on to guide step 12; a plain Close leaves the guide where it is.
void Window_Get::Dismiss() {
  Close();
  NoviceComponent::ShowNoviceStep(kGuideStepAfterReward);
}

}  // namespace ZoHotfix

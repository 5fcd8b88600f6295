/*
 * Shows how many blows are still missing for a red packet. Blows counted by the client redraw the
 * bar from the shared total, and the server's progress message redraws it through the same method.
 */
#include "lobby/windows/dig_red_packet.h"

#include "shop/model/red_packet_component.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kBlowsPerPacket = 200;

}  // namespace

void DigRedPacket::Init() {
  OpensOnTap(btnRedPocket, WinEnum::Win_RedPocketEx);
  Listen(Msg::RedPocketProgressClient, &DigRedPacket::OnBlowCounted);
  Listen(Msg::RedPocketProgressEx, &DigRedPacket::ShowRedPocketProgressUI);
}

// The last blow is the server's to confirm, and its answer is shown whatever it says.
void DigRedPacket::OnBlowCounted() {
  if (RedPacketComponent::Instance()->TotalFireCount == kBlowsPerPacket) {
    // The hand stays hidden until the server's answer arrives and the redraw finds the total full.
    hand.Hide();
    Send(Actor_GetRedPocketProgressEx{});
  } else {
    ShowRedPocketProgressUI();
  }
}

void DigRedPacket::ShowRedPocketProgressUI() {
  // The clamp keeps the share between 0 and 1: 150 blows fill 0.75 and leave 50 to go.
  const int64_t blows =
      std::clamp<int64_t>(RedPacketComponent::Instance()->TotalFireCount, 0, kBlowsPerPacket);
  const bool isEarned = blows == kBlowsPerPacket;
  RedPocketProgress->fillAmount = ShareOf(blows, kBlowsPerPacket);
  label->SetText(isEarned ? "任务达成" : Format("还差{0}矿", kBlowsPerPacket - blows));
  hand.SetActive(isEarned);
}

}  // namespace ZoHotfix

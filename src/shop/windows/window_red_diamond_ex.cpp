/*
 * Plays the packet game in turns: StartTurn lays the packets face down and asks the server for the
 * shot count, Pick sends the request for one packet or a batch, and OnOpened turns the packets
 * over when the prize arrives. The count is kept in RedPacketComponent, not in the window, and the
 * label is redrawn from it when a progress message comes in. After a prize the player either
 * leaves or goes back to StartTurn, which clears what the last turn left behind.
 */
#include "shop/windows/window_red_diamond_ex.h"

#include "account/model/user_component.h"
#include "core/helpers/random_helper.h"
#include "shop/model/red_packet_component.h"
#include "ui/services/item_get_component.h"
#include "ui/widgets/lists.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kShotsPerPacket = 200;
constexpr int kPacketsInBatch = 10;
constexpr int kVipForBatches = 3;

bool MayOpenBatches() {
  const Ref<UserComponent> player = UserComponent::Instance();
  // Without the user's data the answer is no.
  return player->User && player->User->VIP >= kVipForBatches;
}

// Between half and one and a half times the real one.
int64_t AmountNear(int64_t amount) {
  // The random number is a percentage: an amount of 1000 with a draw of 80 shows as 800. The
  // fraction is cut off after the division.
  return static_cast<int64_t>(static_cast<float>(amount * RandomHelper::RandomNumber(50, 150)) /
                              100);
}

}  // namespace

void Window_RedDiamondEx::Init() {
  OnSilentTap(BtnClose, &Window_RedDiamondEx::Close);
  OnSilentTap(BtnExitGet, &Window_RedDiamondEx::Close);
  OnSilentTap(BtnContinueGet, &Window_RedDiamondEx::StartTurn);
  packets = NumberedChildren(Find("RedPacketList"));
  for (int number = 1; const Node packet : packets) {
    // The number is bound here, at registration, so each packet reports its own place.
    OnSilentTap(packet.Get<Button>(), &Window_RedDiamondEx::Pick, number++);
  }
  Toggle10->OnChange(this, &Window_RedDiamondEx::OnToggle10);

  Listen(Msg::RedPocketProgressEx, &Window_RedDiamondEx::ShowShots);
  Listen(Msg::RedPocketProgressClient, &Window_RedDiamondEx::OnShot);
  ListenForSuccess(&Window_RedDiamondEx::OnOpened);
}

void Window_RedDiamondEx::Open() {
  AWindow::Open();
  // It may have been ticked under another account.
  if (!MayOpenBatches()) {
    Toggle10->SetOn(false);
  }
  StartTurn();
}

void Window_RedDiamondEx::StartTurn() {
  Send(Actor_GetRedPocketProgressEx{});
  for (const Node packet : packets) {
    packet.Find("GetState").Hide();
    packet.Find("UnGetState").Hide();
  }
  OfferAnotherTurn(false);
  // Packets count from 1, so 0 matches none of them until Pick runs.
  SelectIndex = 0;
  VipMaxText->SetText(Format("当前最大可积累 <color=#11C5F5><size=32>{0}次</size></color>",
                             RedPacketComponent::ShotCap()));
}

void Window_RedDiamondEx::ShowShots() {
  TotalFireCountText->SetText(Format("{0}次", RedPacketComponent::Instance()->TotalFireCount));
}

void Window_RedDiamondEx::OnShot() {
  if (RedPacketComponent::Instance()->TotalFireCount < RedPacketComponent::ShotCap()) {
    ShowShots();
  }
}

void Window_RedDiamondEx::OnToggle10(bool isOn) {
  // Unticking needs no check, and this also ends at once the call that SetOn(false) below may set
  // off.
  if (!isOn) {
    return;
  }
  if (!MayOpenBatches()) {
    ShowTips("该功能VIP3才可以开启哦~");
    // A batch costs 10 * 200 = 2000 shots, so 1999 are refused.
    Toggle10->SetOn(false);
  } else if (RedPacketComponent::Instance()->TotalFireCount < kPacketsInBatch * kShotsPerPacket) {
    ShowTips("满2000次才可以勾选连续开启10次");
    Toggle10->SetOn(false);
  }
}

void Window_RedDiamondEx::Pick(int number) {
  SelectIndex = number;
  Send(Actor_GetRedPocketEx{.RedPocketProgress = Toggle10->IsOn() ? kPacketsInBatch : 1});
}

void Window_RedDiamondEx::OnOpened(const Actor_GetRedPocketEx& prize) {
  // A reference, so the subtraction changes the shared count itself. 450 shots less one packet
  // leave 250, enough for another turn; 2150 less a batch of ten leave 150, which is not.
  int64_t& shots = RedPacketComponent::Instance()->TotalFireCount;
  shots -= prize.RedPocketProgress * kShotsPerPacket;
  TurnOver(prize.RedPocket);
  if (shots >= kShotsPerPacket) {
    OfferAnotherTurn(true);
  }
  Send(Actor_GetRedPocketProgressEx{});
  ItemGetComponent::Instance()->ShowItemGet(ItemIdType::RedJewel, prize.RedPocket);
}

void Window_RedDiamondEx::TurnOver(int64_t amount) {
  for (int number = 1; const Node packet : packets) {
    const bool isPicked = number++ == SelectIndex;
    packet.Find("GetState").SetActive(isPicked);
    packet.Find("UnGetState").SetActive(!isPicked);
    packet.Find<Text>(isPicked ? "GetState/Text" : "UnGetState/Text")
        ->SetText(ToText(isPicked ? amount : AmountNear(amount)));
  }
}

void Window_RedDiamondEx::OfferAnotherTurn(bool isOffered) {
  continuePanel.SetActive(isOffered);
  BtnClose->GetNode().SetActive(!isOffered);
}

}  // namespace ZoHotfix

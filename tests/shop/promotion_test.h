// The fixture of the tests that claim and buy in the welfare and promotion windows.
#pragma once

#include "account/model/bag_component.h"
#include "game_support/game_test.h"
#include "game_support/payment.h"
#include "proto/game/charge.h"
#include "ui/window/open.h"

namespace ZoHotfix {

// Gains are read from the client's bag, while the pearls spent are read from the server's account
// through Me(), so a purchase is checked on both sides.
class PromotionTest : public Testing::GameTest {
 protected:
  void TapInHall(const std::string& button) { TapAndWait("Window_Lobby/Activity/" + button); }

  // How much more of the item the client believes that the player has after `play`.
  int64_t Gain(int itemId, const std::function<void()>& play) {
    // The result is negative when the steps spend more of the item than they bring in.
    const int64_t before = BagComponent::Instance()->GetItemNumByItemId(itemId);
    play();
    return BagComponent::Instance()->GetItemNumByItemId(itemId) - before;
  }

  // Each of these returns the gold gained, and leaves no reward popup up.
  int64_t Claim(const std::string& button) {
    return Gain(ItemIdType::Gold, [&] {
      TapAndWait(button);
      EXPECT_TRUE(IsWindowOpen(WinEnum::Win_Get)) << button;
      DismissRewards();
    });
  }

  int64_t BuyForPearls(const std::string& button, int64_t pearls) {
    const int64_t pearlsBefore = Me().Count(ItemIdType::Pearl);
    const int64_t gold = Gain(ItemIdType::Gold, [&] {
      TapAndWait(button);
      // The ">" that ends the tag before the price pins down its first digit: a search for 10
      // pearls does not accept a price of 110.
      EXPECT_THAT(DialogText(), testing::HasSubstr(">" + std::to_string(pearls) + "宝珠"));
      Confirm();
      // DismissRewards looks for the popup just once, so the answer has to arrive before it is
      // called.
      Wait(0.3);
      DismissRewards();
    });
    EXPECT_EQ(pearlsBefore - Me().Count(ItemIdType::Pearl), pearls);
    return gold;
  }

  int64_t BuyForMoney(const std::string& button) {
    return Gain(ItemIdType::Gold, [&] {
      TapAndWait(button);
      Testing::PayAtCheckout(*this);
      DismissRewards();
    });
  }

  template <class Request>
  void ExpectRefusalAsTip(const std::string& button) {
    Server().Refuse<Request>("活动已结束");
    TapAndWait(button);
    EXPECT_EQ(LastTip(), "活动已结束");
    EXPECT_FALSE(IsWindowOpen(WinEnum::Win_Get));
    // A refusal lasts until it is restored, and callers often go on to use the same button for
    // real. A failed EXPECT does not leave the function, so this line is still reached.
    Server().Restore<Request>();
  }

  void ExpectPearlRefusalAsTip(const std::string& button) {
    Server().Refuse<Actor_PayPearlNewOrder>("已售完");
    TapAndWait(button);
    Confirm();
    Wait(0.2);
    EXPECT_EQ(LastTip(), "已售完");
    // The dialog stays up after a refused order and has to be closed here.
    Decline();
    Server().Restore<Actor_PayPearlNewOrder>();
  }

  void ExpectPaymentRefusalAsTip(const std::string& button) {
    Server().Refuse<Actor_PayNewOrder>("商品已下架");
    TapAndWait(button);
    Tap("Window_Pay/Body/PayList/2");
    TapAndWait("Window_Pay/Footer/BuyBtn");
    EXPECT_EQ(LastTip(), "商品已下架");
    Server().Restore<Actor_PayNewOrder>();
  }

  template <class Message>
  void Push(const Message& message) {
    Me().Push(message);
    // Gives the client time to take in the message before the caller looks at the window.
    Wait(0.1);
  }

  void DismissRewards() {
    if (IsWindowOpen(WinEnum::Win_Get)) {
      Wait(1);
      TapAndWait("Window_Get/Mask");
    }
  }
};

}  // namespace ZoHotfix

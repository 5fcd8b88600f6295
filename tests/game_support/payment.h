// Paying with money in a test that plays the game: `PayAtCheckout(*this);`
#pragma once

#include "drive/driver.h"

namespace Testing {

// The rows of the checkout.
enum class Provider { AlipayPage = 1, Alipay, Wechat, SecondWechat };

// With the checkout open. It leaves the host's prompt up.
void OrderAtCheckout(Drive::Driver& game, Provider provider = Provider::Alipay);
// Pays in the host's prompt, and waits until the game has shown the payment and refreshed itself.
// The reward popup is still up if the good has rewards.
void PayInPrompt(Drive::Driver& game);
// The two together.
void PayAtCheckout(Drive::Driver& game, Provider provider = Provider::Alipay);

}  // namespace Testing

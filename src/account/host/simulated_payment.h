// A visit to a payment app, played by a prompt. No money moves.
#pragma once

#include <string>

namespace Desktop {

// Paying hands `ticket`, which names the order, to the payment server of the local settings. Paid
// or cancelled, the game then sees itself paused and resumed, as after a real visit. `sale` says
// what is bought for how much, where the game has said so.
void AskForPayment(std::string provider, std::string ticket, const std::string& sale);

}  // namespace Desktop

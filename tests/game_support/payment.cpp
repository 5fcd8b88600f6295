#include "game_support/payment.h"

namespace Testing {
namespace {

// The first query is answered at once, and the poll ends a second later.
constexpr double kSecondsForAPoll = 1.3;

}  // namespace

void OrderAtCheckout(Drive::Driver& game, Provider provider) {
  game.Tap("Window_Pay/Body/PayList/" + std::to_string(static_cast<int>(provider)));
  game.Tap("Window_Pay/Footer/BuyBtn");
  if (!game.WaitUntil([&game] { return game.IsShown("HostPrompt"); }, 1)) {
    throw Drive::DriverError("the order did not reach the host");
  }
}

void PayInPrompt(Drive::Driver& game) {
  game.Tap("HostPrompt/Approve");
  game.Wait(kSecondsForAPoll);
}

void PayAtCheckout(Drive::Driver& game, Provider provider) {
  OrderAtCheckout(game, provider);
  PayInPrompt(game);
}

}  // namespace Testing

// The space-war table, which all players share with a few pilots. Its rounds run while anybody is
// there, a winning bet pays even money, and a bet stands even if its owner leaves.

#include <fmt/ranges.h>

#include <algorithm>
#include <array>

#include "proto/game/activities.h"
#include "standin/catalogue/pilots.h"
#include "standin/features/cards.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// In the order of a round. Begin adds 1 modulo kPhaseCount, so kSettlement (3) leads back to kRest
// (0). The values also index kPhaseSeconds and go to the client as State.
enum Phase : int32_t { kRest, kBetting, kDealing, kSettlement, kPhaseCount };

constexpr double kPhaseSeconds[kPhaseCount] = {3, 12, 2, 6};
constexpr int kPositionCount = 4;
constexpr int kSeatCount = 4;
constexpr int kPilotsAtTable = 7;
constexpr int kPilotBetsPerRound = 26;
constexpr int64_t kPilotChips[] = {5000, 10'000, 20'000, 50'000, 100'000};
constexpr int64_t kLargestChip = 200'000;
constexpr size_t kHistoryLength = 16;
constexpr int kRoundsBeforeOpening = 11;

// One table for the whole server, driven by a chain of timers: each Begin enters a phase and
// schedules the next. Players act on it only through Enter, Leave, Sit and Bet; pilots bet through
// timers planned at the start of betting. Bets gather in one list, are paid in Settle against
// freshly dealt hands, and are dropped at the next rest.
class Table {
 public:
  explicit Table(GameServer& server) : server(server) {}

  void Enter(Player& player) {
    // Empty only before the first visit, as DealRound adds a row each time. Furnish fills it
    // before the clock starts, which is what lets Begin read history.back() at rest.
    if (history.empty()) {
      Furnish();
    }
    // Starts the clock only if it stands still. A second call to Begin here would set a second
    // chain of timers going beside the first, and the phases would skip.
    if (!std::exchange(isRunning, true)) {
      Begin(kBetting);
    }
    // Entering twice must leave one entry, or the player would get each message twice.
    std::erase(visitors, &player);
    visitors.push_back(&player);
    player.Push(ViewFor<Actor_EnterSpaceWar>(player));
    player.Push(Actor_SpaceWarRecords{.Records = history});
    player.Push(Actor_SpaceWarStand{.Users = seats});
  }

  void Leave(Player& player) {
    if (std::erase(visitors, &player) > 0) {
      Unseat(player);
      Tell(Actor_SpaceWarStand{.Users = seats});
    }
  }

  void Sit(Player& player, int seat) {
    // A UserId of 0 marks a free seat. The range is tested before the seat is read, and Unseat
    // comes first so that a player who changes seats does not hold two.
    if (IsHere(player) && seat >= 0 && seat < kSeatCount && seats[seat].UserId == 0) {
      Unseat(player);
      const User& who = player.profile;
      seats[seat].UserId = who.UserId;
      seats[seat].NickName = who.NickName;
      seats[seat].Icon = who.Icon;
      Tell(Actor_SpaceWarStand{.Users = seats});
    }
  }

  void Bet(Player& player, Actor_SpaceWarBetAction bet) {
    Require(IsHere(player) && phase == kBetting, "现在不能下注");
    Require(bet.SelectPos >= 1 && bet.SelectPos <= kPositionCount, "没有这个位置");
    // Exactly one currency may be staked. Gold 5,000 with red diamonds 0 gives none = 0 and chip =
    // 5,000 and passes; 5,000 of both fails on none, and so does a negative amount.
    const auto [none, chip] = std::minmax(bet.BetGold, bet.BetRedDiamond);
    Require(none == 0 && chip > 0 && chip <= kLargestChip, "没有这种筹码");
    player.Spend(bet.BetGold > 0 ? kGold : kRedDiamond, chip);
    // Replaces whatever id the request carried, since the bet is shown to all visitors under it.
    bet.UserId = player.profile.UserId;
    Accept(&player, bet);
  }

 private:
  struct PlacedBet {
    // Null for a pilot.
    Player* owner;
    Actor_SpaceWarBetAction bet;
  };

  bool IsHere(const Player& player) const { return std::ranges::count(visitors, &player) > 0; }
  // Strictly better than the banker's hand at index 0, so a tie goes to the banker.
  bool HasWon(int position) const { return TableTypeOf(hands[position]) > TableTypeOf(hands[0]); }

  void Tell(const auto& message) {
    for (Player* visitor : visitors) {
      visitor->Push(message);
    }
  }

  void Furnish() {
    seats = {Pilot(server, 1), {}, {}, Pilot(server, 2)};
    for (int round = 0; round < kRoundsBeforeOpening; ++round) {
      DealRound();
    }
  }

  void Unseat(const Player& player) {
    std::ranges::replace_if(
        seats, [&](const User& seated) { return seated.UserId == player.profile.UserId; }, User{});
  }

  void Begin(Phase next) {
    phase = next;
    phaseEnd = server.Time() + kPhaseSeconds[phase];
    if (phase == kRest) {
      // The bets outlive the settlement because the views sent in that phase still add them up.
      // They go only now, before the next betting.
      bets.clear();
      Tell(Actor_SpaceWarRecords{.RefreshType = 1, .Records = {history.back()}});
      // The table stops only here, between rounds. If the last visitor leaves in the middle of
      // one, it still runs through settlement and the bets are paid.
      isRunning = !visitors.empty();
    } else if (phase == kBetting) {
      PlanPilotBets();
    } else if (phase == kSettlement) {
      // Settle reads the hands, so they must be dealt first. Until this phase, hands still holds
      // the previous round's cards.
      DealRound();
      Settle();
    }
    for (Player* visitor : visitors) {
      // Built anew for each visitor, because it contains that player's own stakes and winnings.
      visitor->Push(ChangeFor(*visitor));
    }
    if (isRunning) {
      server.After(kPhaseSeconds[phase],
                   [this](GameServer&) { Begin(static_cast<Phase>((phase + 1) % kPhaseCount)); });
    }
  }

  void PlanPilotBets() {
    Chance& luck = server.Luck();
    for (int i = 0; i < kPilotBetsPerRound; ++i) {
      Actor_SpaceWarBetAction bet{.UserId = Pilot(server, luck.Between(1, kPilotsAtTable)).UserId,
                                  .SelectPos = luck.Between(1, kPositionCount)};
      (luck.Happens(0.75) ? bet.BetGold : bet.BetRedDiamond) = luck.Pick(kPilotChips);
      // Accept does not look at the phase, so the delay has to end within betting. Of the 12
      // seconds one is kept back: a Fraction of 0.5 gives 5.5 seconds, and one of 1 would give 11.
      const double when = luck.Fraction() * (kPhaseSeconds[kBetting] - 1);
      server.After(when, [this, bet](GameServer&) { Accept(nullptr, bet); });
    }
  }

  // The owner is null for a pilot. A player's bet has been checked and paid for in Bet before it
  // comes here.
  void Accept(Player* owner, const Actor_SpaceWarBetAction& bet) {
    bets.push_back({owner, bet});
    Tell(bet);
  }

  void DealRound() {
    Cards pack = ShuffledPack(server.Luck());
    // All five hands come from the same pack, the banker's first.
    std::ranges::generate(hands, [&] { return DealHand(pack); });
    std::vector<int> outcomes;
    for (int position = 1; position <= kPositionCount; ++position) {
      outcomes.push_back(HasWon(position) ? 1 : -1);
    }
    // One row per round, such as "1|-1|-1|1" when positions 1 and 4 beat the banker.
    history.push_back(fmt::format("{}", fmt::join(outcomes, "|")));
    if (history.size() > kHistoryLength) {
      history.erase(history.begin());
    }
  }

  void Settle() {
    for (const auto& [owner, bet] : bets) {
      const bool hasWon = HasWon(bet.SelectPos);
      // The bank takes lost stakes and pays won ones, those of pilots included. One of the two
      // amounts in a bet is 0, so both lines can run without asking for the currency.
      bankGold += hasWon ? -bet.BetGold : bet.BetGold;
      bankRedDiamond += hasWon ? -bet.BetRedDiamond : bet.BetRedDiamond;
      if (owner && hasWon) {
        // The stake was taken in Bet, so twice the stake is even money: a won 5,000 returns
        // 10,000. The sum is simply the amount that is not 0.
        owner->Grant(bet.BetGold > 0 ? kGold : kRedDiamond, 2 * (bet.BetGold + bet.BetRedDiamond));
      }
    }
  }

  SpaceWardPostionData PlaceFor(const Player& player, int position) const {
    SpaceWardPostionData place{.Postion = position};
    // Cards are shown only at settlement. In the other phases they would be last round's.
    if (phase == kSettlement) {
      place.Cards = hands[position];
      place.Type = TableTypeOf(place.Cards);
    }
    for (const auto& [owner, bet] : bets) {
      if (bet.SelectPos == position) {
        place.TotalBetGold += bet.BetGold;
        place.TotalBetRedDiamond += bet.BetRedDiamond;
        place.MyBetGold += owner == &player ? bet.BetGold : 0;
        place.MyBetRedDiamond += owner == &player ? bet.BetRedDiamond : 0;
      }
    }
    return place;
  }

  template <class Message>
  Message ViewFor(const Player& player) const {
    const User banker = Pilot(server, 0);
    Message view{.State = phase,
                 .MainPersonGold = bankGold,
                 .MainPersonRedDiamond = bankRedDiamond,
                 .WaitTime = static_cast<int32_t>((phaseEnd - server.Time()) * 1000),
                 .OnlineCount = kPilotsAtTable + static_cast<int32_t>(visitors.size()),
                 .Icon = banker.Icon,
                 .NickName = banker.NickName};
    for (int position = 0; position <= kPositionCount; ++position) {
      view.SpaceWardData.push_back(PlaceFor(player, position));
    }
    return view;
  }

  Actor_SpaceWarStateChange ChangeFor(const Player& player) const {
    auto change = ViewFor<Actor_SpaceWarStateChange>(player);
    for (const SpaceWardPostionData& place : change.SpaceWardData) {
      // Position 0 never counts as won, as it is compared with itself. The factor of 2 must match
      // the one in Settle, which does the actual paying.
      if (phase == kSettlement && HasWon(place.Postion)) {
        change.MyFinalGold += 2 * place.MyBetGold;
        change.MyFinalRedDiamond += 2 * place.MyBetRedDiamond;
      }
    }
    return change;
  }

  GameServer& server;
  bool isRunning = false;
  Phase phase = kRest;
  double phaseEnd = 0;
  int64_t bankGold = 88'880'000;
  int64_t bankRedDiamond = 26'660'000;
  std::vector<Player*> visitors;
  std::vector<User> seats;
  std::vector<PlacedBet> bets;
  // The banker's comes first.
  std::array<Cards, kPositionCount + 1> hands;
  std::vector<std::string> history;
};

Table& TableOf(Player& player) {
  return player.Game().State<Table>();
}

}  // namespace

void AddSpaceWar(GameServer& server) {
  server.On<Actor_EnterSpaceWar>([](Player& player) { TableOf(player).Enter(player); });
  server.On<Actor_LeaveSpaceWar>([](Player& player) {
    TableOf(player).Leave(player);
    return Actor_LeaveSpaceWar{};
  });
  // The table holds plain pointers to its visitors, so a player who logs out has to be taken off
  // the list as well.
  server.When<LoggedOut>([](Player& player) { TableOf(player).Leave(player); });
  server.On<Actor_SpaceWarBetAction>(
      [](Player& player, const Actor_SpaceWarBetAction& bet) { TableOf(player).Bet(player, bet); });
  server.On<Actor_SpaceWarSelectStand>([](Player& player, const Actor_SpaceWarSelectStand& wish) {
    TableOf(player).Sit(player, wish.SelectPos);
  });
}

}  // namespace Server

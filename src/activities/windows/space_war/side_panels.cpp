/*
 * Keeps the seats and the recent results of the table in step with server messages. A tap on a
 * free seat merely asks for it; the seat changes when the next stand message arrives. Results are
 * parsed into a queue no longer than the strip, which is redrawn after each update.
 */
#include "activities/windows/space_war/side_panels.h"

#include <ranges>

#include "proto/game/activities.h"
#include "ui/widgets/head_picture.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {
namespace {

constexpr int kReplaceHistory = 0;
constexpr int kWon = 1;
constexpr int kLost = -1;

// "1|-1|x" becomes 1, -1, 0: a piece that is no number keeps its position and counts as neither
// won nor lost.
std::vector<int> ParseRecord(std::string_view record) {
  std::vector<int> outcomes;
  for (const auto piece : std::views::split(record, '|')) {
    outcomes.push_back(ParseInt({piece.begin(), piece.end()}).value_or(0));
  }
  return outcomes;
}

}  // namespace

void SeatList::Init() {
  seats = NumberedChildren(Transform(), "Seat{0}");
  for (int i = 0; i < std::ssize(seats); ++i) {
    OnSilentTap(seats[i].Find<Button>("SeatBtn"), &SeatList::AskForSeat, i);
    seats[i].Find("Info").Hide();
  }
  Listen(&SeatList::OnSpaceWarStand);
}

void SeatList::AskForSeat(int index) {
  // The visible "Info" node is itself the record of a taken seat, so a tap on one sends nothing.
  if (!seats[index].Find("Info").IsActiveSelf()) {
    Send(Actor_SpaceWarSelectStand{.SelectPos = index});
  }
}

void SeatList::OnSpaceWarStand(const Actor_SpaceWarStand& stand) {
  for (size_t i = 0; i < seats.size(); ++i) {
    const Node info = seats[i].Find("Info");
    // Seats beyond the end of the list are shown as free, as are those whose user id is 0.
    const bool isTaken = i < stand.Users.size() && stand.Users[i].UserId > 0;
    info.SetActive(isTaken);
    if (isTaken) {
      info.Find<Text>("nickName")->SetText(stand.Users[i].NickName);
      ShowHead(info.Find<Image>("headImg"), stand.Users[i].Icon);
    }
  }
}

void HistoryStrip::Init() {
  entries = NumberedChildren(Transform(), "Result ({0})");
  Listen(&HistoryStrip::OnSpaceWarRecords);
}

void HistoryStrip::OnSpaceWarRecords(const Actor_SpaceWarRecords& update) {
  if (update.RefreshType == kReplaceHistory) {
    RecordData.clear();
  }
  for (const std::string& record : update.Records) {
    RecordData.push_back(ParseRecord(record));
    // Dropping the oldest as each record is added keeps the newest ones: a strip of 10 given 12
    // records shows the last 10.
    if (RecordData.size() > entries.size()) {
      RecordData.pop_front();
    }
  }
  ShowSlots(entries, RecordData, this, &HistoryStrip::FillEntry);
}

void HistoryStrip::FillEntry(Node entry, const Outcomes& outcomes, int index) {
  // The newest record is at the back, so the last filled entry is the current one.
  entry.Find("Current").SetActive(index + 1 == std::ssize(RecordData));
  const std::vector<Node> marks = NumberedChildren(entry);
  for (size_t i = 0; i < marks.size(); ++i) {
    // A record with fewer outcomes than marks leaves the remaining marks blank, clearing what they
    // showed before.
    const int outcome = i < outcomes.size() ? outcomes[i] : 0;
    marks[i].Find("Win").SetActive(outcome == kWon);
    marks[i].Find("Lose").SetActive(outcome == kLost);
  }
}

}  // namespace Tavrel::UI

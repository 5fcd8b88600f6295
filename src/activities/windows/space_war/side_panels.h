// The seats and the history of the space-war table. Both follow the server, shown or not.
#pragma once

#include <deque>

#include "proto/fwd.h"
#include "ui/window/a_window.h"

namespace Tavrel::UI {

class SeatList : public AWindow {
 private:
  void Init() override;
  void AskForSeat(int index);
  void OnSpaceWarStand(const Actor_SpaceWarStand& stand);

  std::vector<Node> seats;
};

class HistoryStrip : public AWindow {
 private:
  // By position: 1 won, -1 lost.
  using Outcomes = std::vector<int>;

  void Init() override;
  void OnSpaceWarRecords(const Actor_SpaceWarRecords& update);
  void FillEntry(Node entry, const Outcomes& outcomes, int index);

  std::vector<Node> entries;
  // Oldest first.
  std::deque<Outcomes> RecordData;
};

}  // namespace Tavrel::UI

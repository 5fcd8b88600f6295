// The tick that works the board without the player's taps. With automatic digging off, it repeats
// the last tap until that rock or monster is done.
#pragma once

#include "lobby/windows/board_grid.h"

namespace ZoHotfix {

class AutoDigger : public AWindow {
 public:
  explicit AutoDigger(Ref<BoardGrid> grid) : grid(std::move(grid)) {}

  // Until the lobby closes.
  void Run();

 private:
  Routine OnAutoPickControl();
  void WorkAlone();
  void RepeatLastTap();
  void Collect();
  void PressDoor(BoardCell& door);
  void Dig(int position);
  void HitMonster();
  Ref<BoardCell> FirstRevealed(int content) const;

  Ref<BoardGrid> grid;
  RoutineHandle doorLock;
};

}  // namespace ZoHotfix

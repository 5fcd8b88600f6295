// Start hooks: game code that the launcher runs at fixed points of the start, and then each frame.
#pragma once

#include "core/components/type_table.h"

namespace KwFramework {

class IGameStart : public Shared {
 public:
  virtual void Start() = 0;
  virtual void Update() {}
  virtual void LateUpdate() {}
};

// The local hook starts with the scene, the hotfix hook once the managers are initialised.
enum class GameStartIndex { Local, Hotfix };

// A row of the hotfix layer's table.
struct GameStartAtrribute {
  template <std::derived_from<IGameStart> Hook>
  static GameStartAtrribute Of(GameStartIndex index) {
    return {index, [] { return Ref<IGameStart>(MakeRef<Hook>()); }};
  }

  GameStartIndex Index;
  Ref<IGameStart> (*create)();
};

// The first hook with this index, or nothing.
inline Ref<IGameStart> CreateGameStart(const ZoHotfix::TypeTable& types, GameStartIndex index) {
  for (const GameStartAtrribute& row : types.RowsOf<GameStartAtrribute>()) {
    if (row.Index == index) {
      return row.create();
    }
  }
  return nullptr;
}

}  // namespace KwFramework

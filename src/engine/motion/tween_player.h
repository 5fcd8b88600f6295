// The store behind Tween handles, and the pass that plays them. Only the tween service includes
// this.
#pragma once

#include <deque>
#include <variant>
#include <vector>

#include "engine/motion/tween_motions.h"

namespace Engine {

// What a sequence plays.
struct Timeline {
  struct Step {
    double start = 0;
    uint32_t slot = 0;
  };

  // In the order in which they begin.
  std::vector<Step> steps;
  double lastStart = 0;
};

using Motion =
    std::variant<Glide<float>, Glide<Vec2>, Glide<Color>, Turn, Count, Travel, Shake, Timeline>;

struct TweenState {
  double Length() const { return delay + seconds * rounds; }

  Motion motion;
  Node node;
  Ease ease = Ease::OutQuad;
  double seconds = 0;
  double delay = 0;
  int rounds = 1;
  Action onComplete;

  double madeAt = 0;
  int roundsPlayed = 0;
  uint32_t nodeEpoch = 0;
  // 0 once the tween has been killed.
  uint32_t generation = 0;
  bool begun = false;
  bool finished = false;
  bool jumpingToEnd = false;
  bool inSequence = false;
};

class TweenPlayer {
 public:
  static TweenPlayer& Get();

  TweenPlayer();

  Tween Add(Node node, double seconds, Motion motion);
  // Null unless the tween is active.
  TweenState* Find(Tween tween);
  // Hands the tween over to a sequence, `start` seconds into it.
  void Adopt(TweenState& sequence, double start, Tween tween);
  void Complete(TweenState& tween);
  void Kill(TweenState& tween);
  static void KillAll(Node node);

 private:
  static bool IsActive(const TweenState& tween);

  void PlayAll();
  // `time` counts from the start of the tween's delay.
  void PlayTo(TweenState& tween, double time);
  void Show(TweenState& tween, double timeInRound);
  void Rewind(TweenState& tween);
  void Free(uint32_t slot);

  // A callback may add and kill tweens. A deque keeps them in place meanwhile, and their slots are
  // freed only at the end of a pass.
  std::deque<TweenState> slots;
  std::vector<uint32_t> freeSlots;
  // Oldest first, so that of two tweens on one value the newer has the last word.
  std::vector<uint32_t> playing;
  uint32_t lastGeneration = 0;
};

}  // namespace Engine

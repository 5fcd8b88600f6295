/*
 * Keeps each tween's state in a reusable slot and plays the running ones once a frame. PlayAll
 * hands playing tweens their age, PlayTo works out the round, and Show applies the eased progress
 * and passes the time on to the steps of a sequence, which go through PlayTo in turn. A generation
 * number ties handles to slots, and an epoch on the node ends its tweens without a search.
 */
#include "engine/motion/tween_player.h"

#include <span>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/scene/scene_tree.h"

namespace Engine {
namespace {

std::span<const Timeline::Step> StepsOf(const TweenState& tween) {
  const auto* timeline = std::get_if<Timeline>(&tween.motion);
  return timeline ? timeline->steps : std::span<const Timeline::Step>();
}

// Tweens remember the epoch they were made in, so raising it ends the ones at this node and below,
// while later ones live.
void NextEpoch(NodeData& node) {
  ++node.tweenEpoch;
  for (NodeData* child : node.children) {
    NextEpoch(*child);
  }
}

void ShowMotion(TweenState& tween, float progress) {
  std::visit(
      [&](auto& motion) {
        if constexpr (requires { motion.Begin(tween.node); }) {
          // Rewind leaves this flag set, so later rounds reuse the first start value.
          if (!std::exchange(tween.begun, true)) {
            motion.Begin(tween.node);
          }
          motion.Show(tween.node, progress);
        }
      },
      tween.motion);
}

}  // namespace

TweenPlayer& TweenPlayer::Get() {
  return Global<TweenPlayer>();
}

TweenPlayer::TweenPlayer() {
  EveryFrame(FramePhase::Motion, [this] { PlayAll(); });
}

Tween TweenPlayer::Add(Node node, double seconds, Motion motion) {
  const NodeData* data = SceneTree::Get().TryData(node);
  if (!data) {
    throw MissingObjectError("a tween needs a living node");
  }
  if (freeSlots.empty()) {
    freeSlots.push_back(static_cast<uint32_t>(slots.size()));
    slots.emplace_back();
  }
  Tween tween;
  tween.index = freeSlots.back();
  tween.generation = ++lastGeneration;
  freeSlots.pop_back();
  playing.push_back(tween.index);
  slots[tween.index] = {.motion = std::move(motion),
                        .node = node,
                        .seconds = std::max(0.0, seconds),
                        .madeAt = Clock::Time(),
                        .nodeEpoch = data->tweenEpoch,
                        .generation = tween.generation};
  return tween;
}

bool TweenPlayer::IsActive(const TweenState& tween) {
  if (tween.generation == 0 || tween.finished) {
    return false;
  }
  const NodeData* node = SceneTree::Get().TryData(tween.node);
  return node && node->tweenEpoch == tween.nodeEpoch;
}

TweenState* TweenPlayer::Find(Tween tween) {
  if (tween.index >= slots.size()) {
    return nullptr;
  }
  TweenState& state = slots[tween.index];
  return state.generation == tween.generation && IsActive(state) ? &state : nullptr;
}

void TweenPlayer::Adopt(TweenState& sequence, double start, Tween tween) {
  TweenState* step = Find(tween);
  if (!step) {
    return;
  }
  // A nested sequence takes no more steps, because its length has already been counted in the
  // outer one.
  if (step->inSequence || step->rounds == kForever || step == &sequence || sequence.inSequence) {
    throw std::invalid_argument("a sequence takes only new tweens that end");
  }
  step->inSequence = true;
  // Searched from the back, where a new tween is.
  playing.erase(std::find(playing.rbegin(), playing.rend(), tween.index).base() - 1);

  auto& steps = std::get<Timeline>(sequence.motion).steps;
  const auto begin = [this](Timeline::Step other) { return other.start + slots[other.slot].delay; };
  // Ordered by start plus delay, and equal ones in the order added. A step at 2 with a delay of 1
  // and two rounds of 0.5 seconds stretches the sequence to at least 4.
  steps.insert(std::ranges::upper_bound(steps, start + step->delay, {}, begin),
               {start, tween.index});
  sequence.seconds = std::max(sequence.seconds, start + step->Length());
}

void TweenPlayer::Complete(TweenState& tween) {
  // A step's callback may complete the very sequence that is already jumping, which would play it
  // again from within.
  if (std::exchange(tween.jumpingToEnd, true)) {
    return;
  }
  // kForever is -1, with which Length gives no usable end, so the current round becomes the last.
  if (tween.rounds == kForever) {
    tween.rounds = tween.roundsPlayed + 1;
  }
  PlayTo(tween, tween.Length());
}

void TweenPlayer::Kill(TweenState& tween) {
  tween.generation = 0;
  for (const Timeline::Step step : StepsOf(tween)) {
    Kill(slots[step.slot]);
  }
}

void TweenPlayer::KillAll(Node node) {
  if (NodeData* data = SceneTree::Get().TryData(node)) {
    NextEpoch(*data);
  }
}

void TweenPlayer::PlayAll() {
  const double now = Clock::Time();
  // What a callback starts begins in the next frame, or a chain of instant tweens would never end.
  const size_t count = playing.size();
  for (size_t i = 0; i < std::min(count, playing.size()); ++i) {
    TweenState& tween = slots[playing[i]];
    PlayTo(tween, now - tween.madeAt);
  }
  std::erase_if(playing, [this](uint32_t slot) {
    const bool ended = !IsActive(slots[slot]);
    if (ended) {
      Free(slot);
    }
    return ended;
  });
}

void TweenPlayer::PlayTo(TweenState& tween, double time) {
  // A late frame catches up on whole rounds: with 3 rounds of 1 second and 2.5 seconds passed,
  // rounds one and two are shown at their ends and the third at 0.5.
  while (IsActive(tween)) {
    const double timeInRound = time - tween.delay - tween.seconds * tween.roundsPlayed;
    if (!Clock::HasReached(timeInRound, 0)) {
      return;
    }
    const bool roundIsOver = Clock::HasReached(timeInRound, tween.seconds);
    Show(tween, roundIsOver ? tween.seconds : timeInRound);
    if (!roundIsOver || !IsActive(tween)) {
      return;
    }
    ++tween.roundsPlayed;
    if (tween.rounds != kForever && tween.roundsPlayed >= tween.rounds) {
      // Set before the callback, which thus finds its own tween inactive.
      tween.finished = true;
      Guarded(tween.onComplete);
      return;
    }
    for (const Timeline::Step step : StepsOf(tween)) {
      Rewind(slots[step.slot]);
    }
    // Rounds of no length never use up the time, so an endless tween of them gets one per call.
    if (tween.rounds == kForever && tween.seconds <= Clock::kTolerance) {
      return;
    }
  }
}

void TweenPlayer::Show(TweenState& tween, double timeInRound) {
  const float passed = tween.seconds > 0 ? static_cast<float>(timeInRound / tween.seconds) : 1;
  // For a sequence the ease bends the time of its steps: with in-quad, halfway through 2 seconds
  // they stand at 0.5.
  const float progress = ApplyEase(tween.ease, passed);
  if (!Guarded([&] { ShowMotion(tween, progress); })) {
    Kill(tween);
  }
  // A float's worth of progress is too coarse for the clock's tolerance.
  const double time = tween.ease == Ease::Linear ? timeInRound : progress * tween.seconds;
  // By index: a callback may add steps.
  for (size_t i = 0; i < StepsOf(tween).size() && IsActive(tween); ++i) {
    const Timeline::Step step = StepsOf(tween)[i];
    PlayTo(slots[step.slot], time - step.start);
  }
}

void TweenPlayer::Rewind(TweenState& tween) {
  tween.roundsPlayed = 0;
  tween.finished = false;
  for (const Timeline::Step step : StepsOf(tween)) {
    Rewind(slots[step.slot]);
  }
}

void TweenPlayer::Free(uint32_t slot) {
  // Steps left the playing list when they were adopted, so they are freed here, before the reset
  // below discards the list of them.
  for (const Timeline::Step step : StepsOf(slots[slot])) {
    Free(step.slot);
  }
  slots[slot] = {};
  freeSlots.push_back(slot);
}

}  // namespace Engine

// The things that a tween can do to its node. Only the tween service includes this.
#pragma once

#include <vector>

#include "engine/motion/tween.h"

namespace Engine {

// One value of a node.
template <class T>
struct Access {
  T (*get)(Node);
  void (*set)(Node, T);
};

// Each motion is told once to `Begin`, and then to `Show` its progress: from 0 to 1 in every round,
// or beyond with an ease that overshoots.

template <class T>
struct Glide {
  void Begin(Node node) { from = access.get(node); }
  void Show(Node node, float progress) const {
    access.set(node, progress == 1 ? to : Lerp(from, to, progress));
  }

  Access<T> access;
  T to;
  T from{};
};

struct Turn {
  void Begin(Node node) { from = node.Rotation(); }
  void Show(Node node, float progress) const { node.SetRotation(from + degrees * progress); }

  float degrees = 0;
  float from = 0;
};

struct Count {
  void Begin(Node) {}
  void Show(Node, float progress) const { show(progress == 1 ? to : Lerp(from, to, progress)); }

  float from = 0;
  float to = 0;
  Callback<float> show;
};

struct Travel {
  void Begin(Node node);
  void Show(Node node, float progress) const;

  std::vector<Vec2> points;
  float length = 0;
};

struct Shake {
  Shake(void (*nudge)(Node, Vec2), float strength, double seconds, ShakeStyle style);

  void Begin(Node) {}
  void Show(Node node, float progress);

  void (*nudge)(Node, Vec2 by);
  // The first and the last are zero.
  std::vector<Vec2> offsets;
  Vec2 applied;
};

}  // namespace Engine

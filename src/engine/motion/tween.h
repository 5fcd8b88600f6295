// A value that glides to a goal over time. It dies with its node and runs on while that is hidden.
//
//   Tween::MoveY(tip, 80, 2).Delayed(1).OnComplete(this, &Tips::Retire, lease);
//   Sequence(coin).Then(Tween::MoveX(coin, x, 1)).With(Tween::Scale(coin, 2, 0.5)).Call(done);
#pragma once

#include <cstdint>
#include <vector>

#include "engine/kit/callback.h"
#include "engine/motion/ease.h"
#include "engine/scene/graphic.h"

namespace Engine {

inline constexpr int kForever = -1;

struct ShakeStyle {
  float swingsPerSecond = 10;
  bool fadesOut = true;
};

// A checked handle: an empty one, or one whose tween has ended, ignores what it is told.
// A tween reads the value that it starts from when it begins, after its delay.
class Tween {
 public:
  Tween() = default;

  // To a local position, in canvas units.
  static Tween Move(Node node, Vec2 to, double seconds);
  static Tween MoveX(Node node, float to, double seconds);
  static Tween MoveY(Node node, float to, double seconds);
  static Tween MoveOnCanvas(Node node, Vec2 to, double seconds);
  static Tween MoveInWorld(Node node, Vec2 to, double seconds);
  // From where the node is through the points; with Ease::Linear at one speed throughout.
  static Tween Path(Node node, std::vector<Vec2> worldPoints, double seconds);

  static Tween Scale(Node node, Vec2 to, double seconds);
  static Tween Scale(Node node, float to, double seconds);
  static Tween Rotate(Node node, float toDegrees, double seconds);
  static Tween RotateBy(Node node, float degrees, double seconds);

  static Tween Tint(const Ref<Graphic>& graphic, Color to, double seconds);
  static Tween Fade(const Ref<Graphic>& graphic, float toAlpha, double seconds);
  static Tween Opacity(Node node, float to, double seconds);

  // A shake adds to the value and takes it all back, so shakes may overlap.
  static Tween ShakePosition(Node node, float strength, double seconds, ShakeStyle style = {});
  static Tween ShakeRotation(Node node, float degrees, double seconds, ShakeStyle style = {});
  static Tween ShakeScale(Node node, float strength, double seconds, ShakeStyle style = {});

  static Tween Number(Node owner, float from, float to, double seconds, Callback<float> show);

  // Ends the tweens and sequences at and below the node, without calling back.
  static void KillAll(Node node);

  // Out-quad unless told otherwise; shakes and sequences are linear.
  Tween Eased(Ease ease) const;
  Tween Delayed(double seconds) const;
  // How often it plays in all, or kForever. Every round starts from the same value.
  Tween Loops(int rounds) const;
  // From the arguments of a Callback.
  template <class... Parts>
  Tween OnComplete(Parts... parts) const {
    return SetOnComplete(Action(std::move(parts)...));
  }

  bool IsActive() const;
  // Stops where it is, without calling back.
  void Kill() const;
  // Jumps to its end and calls back.
  void Complete() const;

 private:
  friend class TweenPlayer;

  Tween SetOnComplete(Action action) const;

  uint32_t index = 0;
  // Never 0 in a handle to a tween.
  uint32_t generation = 0;
};

// Tweens on one timeline. It takes over those that it is given, which must be new and must end.
// The options of a Tween come after the steps.
class Sequence : public Tween {
 public:
  explicit Sequence(Node owner);

  // After everything so far.
  Sequence Then(Tween tween) const;
  // Together with what was last added by Then.
  Sequence With(Tween tween) const;
  Sequence At(double seconds, Tween tween) const;
  Sequence Wait(double seconds) const;
  // After everything so far; from the arguments of a Callback.
  template <class... Parts>
  Sequence Call(Parts... parts) const {
    return ThenCall(Action(std::move(parts)...));
  }

 private:
  Sequence ThenCall(Action action) const;
};

}  // namespace Engine

/*
 * Builds tweens by pairing a node with a motion and handing both to the TweenPlayer, which stores
 * and plays them. Glides reach their value through a getter and setter pair, so one template
 * covers positions, scales, colours and the like. The option methods look the state up anew on
 * each call and change nothing when the player no longer finds it. Sequence methods place tweens
 * on a timeline whose length grows as steps are added.
 */
#include "engine/motion/tween.h"

#include "engine/motion/tween_player.h"

namespace Engine {
namespace {

// Makes accessors out of a pair of Node members. The lambdas capture nothing and so become plain
// function pointers, which lets an Access be a constant.
template <class T, T (Node::*Get)() const, void (Node::*Set)(T) const>
constexpr Access<T> kOfNode{[](Node node) { return (node.*Get)(); },
                            [](Node node, T value) { (node.*Set)(value); }};

constexpr auto kLocalPosition = kOfNode<Vec2, &Node::LocalPosition, &Node::SetLocalPosition>;
constexpr auto kCanvasPosition = kOfNode<Vec2, &Node::CanvasPosition, &Node::SetCanvasPosition>;
constexpr auto kScale = kOfNode<Vec2, &Node::Scale, &Node::SetScale>;
constexpr auto kRotation = kOfNode<float, &Node::Rotation, &Node::SetRotation>;
constexpr auto kOpacity = kOfNode<float, &Node::Opacity, &Node::SetOpacity>;

// Reads the position afresh and replaces one coordinate, so a MoveX and a MoveY can run on one
// node together without undoing each other.
template <float Vec2::* Axis>
constexpr Access<float> kLocalAxis{[](Node node) { return node.LocalPosition().*Axis; },
                                   [](Node node, float value) {
                                     Vec2 position = node.LocalPosition();
                                     position.*Axis = value;
                                     node.SetLocalPosition(position);
                                   }};

constexpr Access<Color> kColor{[](Node node) { return node.Get<Graphic>()->color; },
                               [](Node node, Color color) { node.Get<Graphic>()->color = color; }};
constexpr Access<float> kAlpha{
    [](Node node) { return node.Get<Graphic>()->color.a; },
    [](Node node, float alpha) { node.Get<Graphic>()->color.a = alpha; }};

TweenPlayer& Player() {
  return TweenPlayer::Get();
}

template <class T>
Tween GlideTo(Node node, Access<T> access, T to, double seconds) {
  return Player().Add(node, seconds, Glide<T>{access, to});
}

// The length goes in twice: the player needs it for timing and Shake for its number of swings.
// Linear ease keeps the swings evenly spaced.
Tween ShakeBy(Node node, void (*nudge)(Node, Vec2), float strength, double seconds,
              ShakeStyle style) {
  return Player().Add(node, seconds, Shake(nudge, strength, seconds, style)).Eased(Ease::Linear);
}

}  // namespace

Tween Tween::Move(Node node, Vec2 to, double seconds) {
  return GlideTo(node, kLocalPosition, to, seconds);
}

Tween Tween::MoveX(Node node, float to, double seconds) {
  return GlideTo(node, kLocalAxis<&Vec2::x>, to, seconds);
}

Tween Tween::MoveY(Node node, float to, double seconds) {
  return GlideTo(node, kLocalAxis<&Vec2::y>, to, seconds);
}

Tween Tween::MoveOnCanvas(Node node, Vec2 to, double seconds) {
  return GlideTo(node, kCanvasPosition, to, seconds);
}

Tween Tween::MoveInWorld(Node node, Vec2 to, double seconds) {
  return MoveOnCanvas(node, ToCanvas(to), seconds);
}

Tween Tween::Path(Node node, std::vector<Vec2> worldPoints, double seconds) {
  return Player().Add(node, seconds, Travel{std::move(worldPoints)});
}

Tween Tween::Scale(Node node, Vec2 to, double seconds) {
  return GlideTo(node, kScale, to, seconds);
}

Tween Tween::Scale(Node node, float to, double seconds) {
  return Scale(node, {to, to}, seconds);
}

Tween Tween::Rotate(Node node, float toDegrees, double seconds) {
  return GlideTo(node, kRotation, toDegrees, seconds);
}

Tween Tween::RotateBy(Node node, float degrees, double seconds) {
  // The goal is relative to the rotation found when the tween begins, so it cannot be given to
  // GlideTo as a fixed end.
  return Player().Add(node, seconds, Turn{degrees});
}

Tween Tween::Tint(const Ref<Graphic>& graphic, Color to, double seconds) {
  return GlideTo(graphic->GetNode(), kColor, to, seconds);
}

Tween Tween::Fade(const Ref<Graphic>& graphic, float toAlpha, double seconds) {
  return GlideTo(graphic->GetNode(), kAlpha, toAlpha, seconds);
}

Tween Tween::Opacity(Node node, float to, double seconds) {
  return GlideTo(node, kOpacity, to, seconds);
}

Tween Tween::ShakePosition(Node node, float strength, double seconds, ShakeStyle style) {
  const auto nudge = [](Node it, Vec2 by) { it.SetAnchoredPosition(it.AnchoredPosition() + by); };
  return ShakeBy(node, nudge, strength, seconds, style);
}

Tween Tween::ShakeRotation(Node node, float degrees, double seconds, ShakeStyle style) {
  // Only the x part is used. The slant of up to 60 degrees either way leaves at least half of each
  // swing's strength in it.
  const auto nudge = [](Node it, Vec2 by) { it.SetRotation(it.Rotation() + by.x); };
  return ShakeBy(node, nudge, degrees, seconds, style);
}

Tween Tween::ShakeScale(Node node, float strength, double seconds, ShakeStyle style) {
  const auto nudge = [](Node it, Vec2 by) { it.SetScale(it.Scale() + by); };
  return ShakeBy(node, nudge, strength, seconds, style);
}

Tween Tween::Number(Node owner, float from, float to, double seconds, Callback<float> show) {
  return Player().Add(owner, seconds, Count{from, to, std::move(show)});
}

void Tween::KillAll(Node node) {
  TweenPlayer::KillAll(node);
}

Tween Tween::Eased(Ease ease) const {
  if (TweenState* state = Player().Find(*this)) {
    state->ease = ease;
  }
  return *this;
}

Tween Tween::Delayed(double seconds) const {
  if (TweenState* state = Player().Find(*this)) {
    state->delay = std::max(0.0, seconds);
  }
  return *this;
}

Tween Tween::Loops(int rounds) const {
  if (TweenState* state = Player().Find(*this)) {
    state->rounds = rounds == kForever ? kForever : std::max(1, rounds);
  }
  return *this;
}

Tween Tween::SetOnComplete(Action action) const {
  if (TweenState* state = Player().Find(*this)) {
    state->onComplete = std::move(action);
  }
  return *this;
}

bool Tween::IsActive() const {
  return Player().Find(*this) != nullptr;
}

void Tween::Kill() const {
  if (TweenState* state = Player().Find(*this)) {
    Player().Kill(*state);
  }
}

void Tween::Complete() const {
  if (TweenState* state = Player().Find(*this)) {
    Player().Complete(*state);
  }
}

Sequence::Sequence(Node owner) : Tween(Player().Add(owner, 0, Timeline()).Eased(Ease::Linear)) {}

Sequence Sequence::Then(Tween tween) const {
  if (TweenState* state = Player().Find(*this)) {
    // The step begins at the current end of the timeline. After a Then of 1 second and a With of
    // 3, the next Then starts at 3, and later Withs join it there.
    std::get<Timeline>(state->motion).lastStart = state->seconds;
  }
  return With(tween);
}

Sequence Sequence::With(Tween tween) const {
  const TweenState* state = Player().Find(*this);
  return At(state ? std::get<Timeline>(state->motion).lastStart : 0, tween);
}

// Adopt reads the tween's delay and length here, so its options must be set before it is passed
// in.
Sequence Sequence::At(double seconds, Tween tween) const {
  if (TweenState* state = Player().Find(*this)) {
    Player().Adopt(*state, seconds, tween);
  } else {
    // Left alone, the tween would play by itself outside the ended sequence.
    tween.Kill();
  }
  return *this;
}

Sequence Sequence::Wait(double seconds) const {
  if (TweenState* state = Player().Find(*this)) {
    // Moves the end but not lastStart: a With after a Wait still joins the last Then, while a Then
    // starts after the pause.
    state->seconds += std::max(0.0, seconds);
  }
  return *this;
}

Sequence Sequence::ThenCall(Action action) const {
  // A call is an empty step that completes at once.
  const TweenState* state = Player().Find(*this);
  // An empty sequence has length 0 and finishes on the first pass that reaches it. If this
  // sequence has ended, the action is dropped uncalled.
  return state ? Then(Sequence(state->node).OnComplete(std::move(action))) : *this;
}

}  // namespace Engine

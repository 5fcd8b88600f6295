/*
 * Drives node properties from keyframed clips on parallel tracks. Play puts the track's former
 * targets back to rest, binds the new clip's channels along with their rest values, poses at once
 * and joins a shared schedule stepped in the motion phase. A pose follows from the clock and the
 * rest values, not from the previous frame, so one Pose catches up after hiding. Tracks point into
 * the clip set and must be released before it is replaced.
 */
#include "engine/motion/animator.h"

#include <fmt/core.h>

#include <set>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/scene/graphic.h"

namespace Engine {
namespace {

ClipValue Read(Node node, ClipProperty property) {
  switch (property) {
    case ClipProperty::Position:
      return {node.AnchoredPosition().x, node.AnchoredPosition().y};
    case ClipProperty::Rotation:
      return {node.Rotation()};
    case ClipProperty::Scale:
      return {node.Scale().x, node.Scale().y};
    case ClipProperty::Opacity:
      return {node.Opacity()};
    case ClipProperty::Tint: {
      const Color color = node.Get<Graphic>()->color;
      return {color.r, color.g, color.b, color.a};
    }
    case ClipProperty::Visible:
      return {node.IsActiveSelf() ? 1.0f : 0.0f};
  }
  return {};
}

void Write(Node node, ClipProperty property, const ClipValue& value) {
  switch (property) {
    case ClipProperty::Position:
      return node.SetAnchoredPosition({value[0], value[1]});
    case ClipProperty::Rotation:
      return node.SetRotation(value[0]);
    case ClipProperty::Scale:
      return node.SetScale({value[0], value[1]});
    case ClipProperty::Opacity:
      return node.SetOpacity(value[0]);
    case ClipProperty::Tint:
      if (const Ref<Graphic> graphic = node.TryGet<Graphic>()) {
        graphic->color = {value[0], value[1], value[2], value[3]};
      }
      return;
    case ClipProperty::Visible:
      return node.SetActive(value[0] != 0);
  }
}

ClipValue Sample(const ClipChannel& channel, double time) {
  // The first key still ahead of time. Bind turns away channels without keys, so the first key can
  // be read when none is reached.
  const auto next = std::ranges::find_if(
      channel.keys, [time](const Keyframe& key) { return !Clock::HasReached(time, key.time); });
  if (next == channel.keys.begin()) {
    return next->value;
  }
  const Keyframe& last = *std::prev(next);
  if (next == channel.keys.end() || channel.property == ClipProperty::Visible) {
    return last.value;
  }
  // The ease belongs to the key being approached. With keys 10 at 1 s and 20 at 3 s, time 1.5
  // gives 0.25, so a linear ease yields 12.5.
  const float progress =
      ApplyEase(next->ease, (static_cast<float>(time) - last.time) / (next->time - last.time));
  ClipValue value;
  for (size_t i = 0; i < value.size(); ++i) {
    value[i] = Lerp(last.value[i], next->value[i], progress);
  }
  return value;
}

// Clips are relative to rest: a rest x of 100 with a key of 5 gives 105, a rest scale of 2 with a
// key of 0.5 gives 1. Visibility replaces the rest value.
ClipValue OnTopOf(const ClipValue& rest, ClipProperty property, ClipValue value) {
  if (property == ClipProperty::Visible) {
    return value;
  }
  const bool adds = property == ClipProperty::Position || property == ClipProperty::Rotation;
  for (size_t i = 0; i < value.size(); ++i) {
    value[i] = adds ? rest[i] + value[i] : rest[i] * value[i];
  }
  return value;
}

// For a 2-second clip, 5 elapsed seconds give 1 when looping and 2 when played once. A zero-length
// loop takes the second branch, as fmod by zero is NaN.
double TimeInClip(const Clip& clip, Loop loop, double elapsed) {
  const double seconds = clip.seconds;
  return loop == Loop::Forever && seconds > 0 ? std::fmod(elapsed, seconds)
                                              : std::min(elapsed, seconds);
}

}  // namespace

// The animators that have something to show or to finish. A hidden loop is not among them: its
// pose follows from the clock whenever it is shown again.
struct Animator::Schedule {
  Schedule() {
    EveryFrame(FramePhase::Motion, [this] { StepAll(); });
  }

  void StepAll() {
    // By index: a callback may start other animators.
    for (size_t i = 0; i < members.size(); ++i) {
      members[i]->Step();
    }
    std::erase_if(members, [](const Ref<Animator>& member) {
      member->scheduled = member->NeedsFrames();
      return !member->scheduled;
    });
  }

  std::vector<Ref<Animator>> members;
};

Animator::Animator(Ref<const ClipSet> clips, std::string initialClip, Loop initialLoop)
    : clips(std::move(clips)), initialClip(std::move(initialClip)), initialLoop(initialLoop) {}

Animator::Animator(const Animator& original)
    : Behaviour(original),
      clips(original.clips),
      initialClip(original.initialClip),
      initialLoop(original.initialLoop),
      exchangedChildren(original.exchangedChildren) {
  // A clone made in mid-motion has to learn the rest pose from the original.
  for (size_t i = 0; i < tracks.size(); ++i) {
    for (const Binding& binding : original.tracks[i].bindings) {
      // Without a clip, Pose passes the track by; the first Play uses these entries to put the
      // clone at rest. The shared clip set keeps the channels valid.
      tracks[i].bindings.push_back({.channel = binding.channel, .rest = binding.rest});
    }
  }
}

Animator::Playback Animator::Play(std::string_view name, Loop loop, int track) {
  const auto found = clips->clips.find(name);
  if (found == clips->clips.end()) {
    Console::Error(fmt::format("{} has no clip \"{}\"", GetNode().Path(), name));
    return Playback(nullptr);
  }
  // The first Play after construction, copying or Reset settles the tracks, so that Bind does not
  // take a copied mid-motion pose for rest. Clearing the flag also stops OnEnable from starting
  // the initial clip.
  if (std::exchange(initialClipDue, false)) {
    ReleaseAll();
  }
  Track& playing = tracks.at(track);
  Release(playing);
  playing.name = found->first;
  playing.clip = &found->second;
  playing.loop = loop;
  playing.startedAt = OwnTime();
  for (const ClipChannel& channel : playing.clip->channels) {
    Bind(playing, channel);
  }
  Pose();
  AskForFrames();
  return Playback(&playing.onComplete);
}

std::string_view Animator::CurrentClip(int track) const {
  return tracks.at(track).name;
}

void Animator::SetModel(Node prototype) {
  const Ref<Animator> model = prototype.Get<Animator>();
  // Must come before the clips change: releasing follows channel pointers into the old set, and
  // RemoveModel reads its paths.
  Reset();
  RemoveModel();
  clips = model->clips;
  initialClip = model->initialClip;
  initialLoop = model->initialLoop;
  for (const Node part : prototype.Children()) {
    // The count so far is the next index, so new parts take places 0, 1, 2, ahead of the children
    // that stayed.
    part.Clone(GetNode()).SetSiblingIndex(static_cast<int>(exchangedChildren.size()));
    exchangedChildren.push_back(part.Name());
  }
  if (IsRunning()) {
    OnEnable();
  }
}

void Animator::RemoveModel() {
  std::set<std::string> names(exchangedChildren.begin(), exchangedChildren.end());
  exchangedChildren.clear();
  for (const auto& [name, clip] : clips->clips) {
    for (const ClipChannel& channel : clip.channels) {
      names.insert(channel.path.substr(0, channel.path.find('/')));
    }
  }
  for (const Node child : GetNode().Children()) {
    if (child && names.contains(child.Name())) {
      child.DestroyNow();
    }
  }
}

void Animator::Reset() {
  ReleaseAll();
  initialClipDue = true;
}

void Animator::SetSpeed(float value) {
  const double now = OwnTime();
  speed = std::max(0.0f, value);
  // Chosen so that own time does not jump: at clock 10 with speed 1 and no offset, changing to 2
  // gives 10 - 20 = -10, and own time is still 10.
  timeOffset = now - Clock::Time() * speed;
}

double Animator::OwnTime() const {
  return Clock::Time() * speed + timeOffset;
}

void Animator::OnEnable() {
  if (initialClipDue && !initialClip.empty()) {
    Play(initialClip, initialLoop);
  } else {
    Pose();
    AskForFrames();
  }
}

void Animator::Bind(Track& track, const ClipChannel& channel) {
  const Node node = GetNode().TryFind(channel.path);
  const bool needsGraphic = channel.property == ClipProperty::Tint;
  if (!node || channel.keys.empty() || (needsGraphic && !node.TryGet<Graphic>())) {
    Console::Error(fmt::format("clip \"{}\" of {} cannot drive \"{}\"", track.name,
                               GetNode().Path(), channel.path));
    return;
  }
  Binding binding{&channel, node, Read(node, channel.property)};
  // What another track is driving is not at rest now.
  for (const Track& other : tracks) {
    for (const Binding& driven : other.bindings) {
      if (driven.node == node && driven.channel->property == channel.property) {
        binding.rest = driven.rest;
      }
    }
  }
  track.bindings.push_back(binding);
}

void Animator::Release(Track& track) {
  // Emptied before the writes, since showing a part may run hooks that play on this very track.
  // The pending callback is dropped unrun.
  const Track released = std::exchange(track, {});
  for (const Binding& binding : released.bindings) {
    // By path, as a clone's bindings have no nodes.
    if (const Node node = GetNode().TryFind(binding.channel->path)) {
      Write(node, binding.channel->property, binding.rest);
    }
  }
}

void Animator::ReleaseAll() {
  for (Track& track : tracks) {
    Release(track);
  }
}

void Animator::Pose() const {
  // Tracks are written in rising order from rest values, so the highest one driving a property has
  // the last word.
  for (const Track& track : tracks) {
    if (!track.clip) {
      continue;
    }
    const double time = TimeInClip(*track.clip, track.loop, OwnTime() - track.startedAt);
    // By index: showing a part runs its hooks, which may play another clip.
    for (size_t i = 0; i < track.bindings.size(); ++i) {
      const auto& [channel, node, rest] = track.bindings[i];
      if (node) {
        Write(node, channel->property, OnTopOf(rest, channel->property, Sample(*channel, time)));
      }
    }
  }
}

void Animator::Step() {
  if (IsRunning()) {
    Pose();
  }
  for (Track& track : tracks) {
    // Checked while hidden too, so callbacks come on time. IsAlive is asked per track because a
    // callback may destroy the animator.
    if (track.clip && !track.completed && IsAlive() &&
        Clock::HasReached(OwnTime() - track.startedAt, track.clip->seconds)) {
      // Set, and the callback moved out, before the call: it may play this track again, which
      // resets both.
      track.completed = true;
      Guarded(std::exchange(track.onComplete, {}));
    }
  }
}

bool Animator::NeedsFrames() const {
  return IsAlive() && std::ranges::any_of(tracks, [this](const Track& track) {
           // A track needs frames until it completes, hidden or not; after that just a visible
           // loop does.
           return track.clip && (!track.completed || (track.loop == Loop::Forever && IsRunning()));
         });
}

void Animator::AskForFrames() {
  // The exchange keeps out a second entry, which would step the animator twice a frame.
  if (NeedsFrames() && !std::exchange(scheduled, true)) {
    Global<Schedule>().members.push_back(RefTo(this));
  }
}

}  // namespace Engine

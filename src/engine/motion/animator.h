// Plays a model's clips. They run on while the model is hidden.
//
//   animator->Play("hit_1", Loop::Once).OnComplete(this, &Boss::Idle);
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kit/callback.h"
#include "engine/motion/clip_set.h"
#include "engine/scene/node.h"

namespace Engine {

enum class Loop { Once, Forever };

class Animator : public Behaviour {
 public:
  static constexpr int kTrackCount = 4;

  // What Play returns, to be used in the same statement.
  class Playback {
   public:
    explicit Playback(Action* onComplete) : onComplete(onComplete) {}

    // From the arguments of a Callback. It runs when the clip, or its first round, has played to
    // the end; never when another clip has taken its track before that.
    template <class... Parts>
    void OnComplete(Parts... parts) && {
      if (onComplete) {
        *onComplete = Action(std::move(parts)...);
      }
    }

   private:
    Action* onComplete;
  };

  // The initial clip plays when the model is first shown, unless Play came first.
  explicit Animator(Ref<const ClipSet> clips = MakeRef<ClipSet>(), std::string initialClip = {},
                    Loop initialLoop = Loop::Forever);
  Animator(const Animator& original);

  // Starts the clip over, in place of the track's last one. Where tracks drive the same thing the
  // higher wins. A clip played once holds its last pose. An unknown name is logged as an error.
  Playback Play(std::string_view name, Loop loop, int track = 0);
  bool HasClip(std::string_view name) const { return clips->clips.contains(name); }
  const ClipSet& Clips() const { return *clips; }
  // Empty when the track has played nothing.
  std::string_view CurrentClip(int track = 0) const;

  // How fast every track runs from now on; 0 holds the pose.
  void SetSpeed(float value);

  // Takes on the children, clips and initial clip of another animator's node. Of the present
  // children, those stay that no clip drives and no earlier model brought.
  void SetModel(Node prototype);

  // Back to the rest pose without calling back; the initial clip plays when it is next shown.
  void Reset();

  void OnTakenBack() override { Reset(); }

 private:
  struct Schedule;

  struct Binding {
    const ClipChannel* channel = nullptr;
    Node node;
    ClipValue rest{};
  };

  struct Track {
    std::string_view name;
    const Clip* clip = nullptr;
    Loop loop = Loop::Once;
    // On the animator's own clock.
    double startedAt = 0;
    bool completed = false;
    Action onComplete;
    std::vector<Binding> bindings;
  };

  double OwnTime() const;
  void OnEnable() override;

  void Bind(Track& track, const ClipChannel& channel);
  void Release(Track& track);
  void ReleaseAll();
  void RemoveModel();
  void Pose() const;
  void Step();
  bool NeedsFrames() const;
  void AskForFrames();

  Ref<const ClipSet> clips;
  std::string initialClip;
  Loop initialLoop;
  std::array<Track, kTrackCount> tracks;
  std::vector<std::string> exchangedChildren;
  double speed = 1;
  double timeOffset = 0;
  bool initialClipDue = true;
  bool scheduled = false;
};

}  // namespace Engine

// Something that a node does or shows: a widget, a collider or a piece of game logic.
#pragma once

#include <cstdint>

#include "engine/kit/ref.h"

namespace Engine {

class Node;

// Added with `node.Add<T>()`. A clone of the node gets a copy, if T can be copied.
class Behaviour : public Shared {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& original) : Shared(), enabled(original.enabled) {}
  Behaviour& operator=(const Behaviour&) = delete;

  // A stale handle once the behaviour has been removed or its node destroyed.
  Node GetNode() const;
  bool IsAlive() const;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  // Enabled, and on a node that is active with all its ancestors.
  bool IsRunning() const { return running; }

  // Takes the behaviour off its node at once.
  void Remove();

  // When a pool takes back the clone that the behaviour is on or below: ends what its last use
  // left running, so that the next one starts afresh.
  virtual void OnTakenBack() {}

 private:
  friend class Node;
  friend class SceneTree;

  // Once, when the behaviour first runs.
  virtual void OnWake() {}
  // Each time that it starts and stops running.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, in the frame after it woke, ahead of every OnFrame.
  virtual void OnStart() {}
  // A behaviour that keeps these defaults drops out of the frame passes and costs nothing.
  virtual void OnFrame() { onFrame.wanted = false; }
  virtual void OnLateFrame() { onLateFrame.wanted = false; }
  virtual void OnLayout() { onLayout.wanted = false; }
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  // Only if it woke.
  virtual void OnDestroy() {}

  struct PassState {
    bool wanted = true;
    bool listed = false;
  };

  Ref<Behaviour> (*copy)(const Behaviour&) = nullptr;
  uint32_t nodeIndex = 0;
  uint32_t nodeGeneration = 0;
  bool enabled = true;
  bool running = false;
  bool awake = false;
  bool started = false;
  PassState onFrame;
  PassState onLateFrame;
  PassState onLayout;
};

// Tells every running behaviour that the application went to the background or came back.
void ReportPause(bool paused);
// Tells every running behaviour that the application is about to end.
void ReportQuit();

}  // namespace Engine

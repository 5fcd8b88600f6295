// Plays whatever is in the scene as a finger and a keyboard would, on the virtual clock.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/socket/reachability.h"

namespace Drive {

// A step that a player could not take, such as tapping a covered button.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A call that the game made into the host. A key or a signed order reads "***".
struct HostCall {
  std::string method;
  Engine::HostArguments arguments;
};

// A path starts at the name of any node: "Window_Lobby/TopHead/PearlButton/num". A step may name
// the n-th of several children of one name, counted from 1 among all of them, hidden or not:
// "Window_Tips/Tip[2]". A step without a number is the first whose rest of the path leads on.
class Driver {
 public:
  static constexpr double kFrameSeconds = 0.01;

  virtual ~Driver() = default;

  void Frame();
  void Wait(double seconds);
  // Runs frames until `done` holds; false if it does not within `seconds`.
  bool WaitUntil(const std::function<bool()>& done, double seconds = 10);

  // Presses and releases at the node's centre, through real hit-testing.
  void Tap(std::string_view path);
  void Tap(Engine::Node node);
  // Into the focused field.
  void Type(std::string_view text);

  void Down(Engine::Vec2 point);
  void Move(Engine::Vec2 point);
  void Up();

  // Active or not.
  Engine::Node Find(std::string_view path) const;
  bool IsShown(std::string_view path) const;
  // With its tags.
  std::string TextOf(std::string_view path) const;
  // The node's own step in a path: its name, with "[n]" when an earlier sibling has the same one.
  static std::string StepOf(Engine::Node node);
  // From the top of the scene, with such numbers.
  static std::string PathOf(Engine::Node node);

  void Shot(const std::filesystem::path& file) const;

  // The calls made into the host since the last time they were taken, the oldest first. Throws
  // where the host does not note them.
  virtual std::vector<HostCall> TakeHostCalls();
  // Delivers what the host would, in the next frame, and runs that frame.
  void Callback(std::string method, std::string text);

  // The app going to the background and coming back. Frames go on running in between, as time
  // passes for the servers.
  void Pause();
  void Resume();
  bool IsPaused() const { return paused; }
  // The network state that the heartbeat reads.
  void Reach(Engine::Reachability reachability);

 protected:
  // For a new client, which starts in the foreground.
  void ForgetPause() { paused = false; }

 private:
  bool paused = false;
};

}  // namespace Drive

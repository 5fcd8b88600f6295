// Plays whatever is in the scene as a finger and a keyboard would, on the virtual clock.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace Drive {

// A step that a player could not take, such as tapping a covered button.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A path starts at the name of any node: "Window_Lobby/TopHead/PearlButton/num".
class Driver {
 public:
  static constexpr double kFrameSeconds = 0.01;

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

  void Shot(const std::filesystem::path& file) const;
};

}  // namespace Drive

// Spins its node.
#pragma once

#include "engine/scene/node.h"

class RotateGo : public Engine::Behaviour {
 public:
  explicit RotateGo(float speed = -2) : Speed(speed) {}

  // Degrees a frame, anticlockwise.
  float Speed;

 private:
  void OnFrame() override {
    const Engine::Node node = GetNode();
    node.SetRotation(std::remainder(node.Rotation() + Speed, 360.0f));
  }
};

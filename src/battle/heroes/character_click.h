// Makes a monster or a hero answer a finger that lifts over its collider. A character is no part of
// the interface, so it neither takes touches from a window nor is shielded by one.
#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/kit/signal.h"
#include "engine/scene/behaviour.h"

class CharacterClick : public Engine::Behaviour {
 public:
  Engine::Signal<> OnMouseClick;

 private:
  void OnWake() override;
  void OnFingerUp(const Engine::Pointer& pointer);
};

/*
 * Raises OnMouseClick when a finger lifts within the circle collider's radius, edge included,
 * measured in the node's space; without a collider nothing is raised.
 */
#include "battle/heroes/character_click.h"

#include "engine/input/input.h"
#include "engine/physics/circle_collider.h"

void CharacterClick::OnWake() {
  Engine::Input::Get().OnFingerUp(this, &CharacterClick::OnFingerUp);
}

void CharacterClick::OnFingerUp(const Engine::Pointer& pointer) {
  if (!IsRunning()) {
    return;
  }
  const auto collider = GetNode().TryGet<Engine::CircleCollider>();
  if (collider && GetNode().FromCanvas(pointer.position).Length() <= collider->radius) {
    OnMouseClick.Raise();
  }
}

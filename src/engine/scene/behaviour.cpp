/*
 * Leaves changes and reports to the scene tree, and builds the node's handle from a stored index
 * and generation, so that a lookup can tell when the node is gone.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/scene_tree.h"

namespace Engine {

Node Behaviour::GetNode() const {
  return {nodeIndex, nodeGeneration};
}

bool Behaviour::IsAlive() const {
  return static_cast<bool>(GetNode());
}

void Behaviour::SetEnabled(bool value) {
  enabled = value;
  SceneTree::Get().Refresh(*this);
}

void Behaviour::Remove() {
  SceneTree::Get().Detach(*this);
}

void ReportPause(bool paused) {
  SceneTree::Get().ReportPause(paused);
}

void ReportQuit() {
  SceneTree::Get().ReportQuit();
}

}  // namespace Engine

#include "engine/scene/scene_tree.h"

#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/scene/graphic.h"

namespace Engine {

SceneTree& SceneTree::Get() {
  return Global<SceneTree>();
}

SceneTree::SceneTree() {
  stage.active = true;
  EveryFrame(FramePhase::Update, [this] {
    StartAwakened();
    Run(frame);
  });
  EveryFrame(FramePhase::LateUpdate, [this] { Run(lateFrame); });
  EveryFrame(FramePhase::Layout, [this] { Run(layout); });
  EveryFrame(FramePhase::End, [this] { DestroyDoomed(); });
}

NodeData* SceneTree::TryData(Node node) {
  if (node.generation == 0 || node.index >= nodes.size()) {
    return nullptr;
  }
  NodeData& data = nodes[node.index];
  return data.handle == node ? &data : nullptr;
}

NodeData& SceneTree::Create(NodeData& parent) {
  if (freeSlots.empty()) {
    freeSlots.push_back(static_cast<uint32_t>(nodes.size()));
    nodes.emplace_back();
  }
  const uint32_t index = freeSlots.back();
  freeSlots.pop_back();

  NodeData& node = nodes[index];
  node.handle = Node(index, ++lastGeneration);
  node.parent = &parent;
  parent.children.push_back(&node);
  parent.activeChildrenStale = true;
  return node;
}

NodeData& SceneTree::Clone(const NodeData& original, NodeData& parent) {
  NodeData& clone = Create(parent);
  static_cast<NodeProperties&>(clone) = original;
  for (const Ref<Behaviour>& behaviour : original.behaviours) {
    if (behaviour->copy) {
      Ref<Behaviour> copied = behaviour->copy(*behaviour);
      copied->copy = behaviour->copy;
      Link(clone, std::move(copied));
    }
  }
  for (const NodeData* child : original.children) {
    Clone(*child, clone);
  }
  return clone;
}

void SceneTree::Unlink(NodeData& node) {
  auto& siblings = node.parent->children;
  // From the back, where the nodes that come and go are.
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &node).base() - 1);
  node.parent->activeChildrenStale = true;
}

void SceneTree::Move(NodeData& node, NodeData& parent, size_t position) {
  Unlink(node);
  node.parent = &parent;
  position = std::min(position, parent.children.size());
  parent.children.insert(parent.children.begin() + static_cast<ptrdiff_t>(position), &node);
  parent.activeChildrenStale = true;
}

void SceneTree::Destroy(NodeData& node) {
  if (std::exchange(node.dying, true)) {
    return;
  }
  const Node handle = node.handle;
  std::vector<Ref<Behaviour>> behaviours;
  CollectBehaviours(node, behaviours);
  for (const Ref<Behaviour>& behaviour : behaviours) {
    Retire(*behaviour);
  }
  // A hook may have destroyed an ancestor, and with it this node.
  if (TryData(handle)) {
    Unlink(node);
    Free(node);
  }
}

void SceneTree::Free(NodeData& node) {
  for (NodeData* child : node.children) {
    Free(*child);
  }
  for (const Ref<Behaviour>& behaviour : node.behaviours) {
    behaviour->running = false;
  }
  freeSlots.push_back(node.handle.index);
  node = NodeData();
}

void SceneTree::DestroyDoomed() {
  while (!doomed.empty()) {
    for (const Node node : std::exchange(doomed, {})) {
      node.DestroyNow();
    }
  }
}

void SceneTree::Link(NodeData& node, Ref<Behaviour> behaviour) {
  behaviour->nodeIndex = node.handle.index;
  behaviour->nodeGeneration = node.handle.generation;
  if (auto* graphic = dynamic_cast<Graphic*>(behaviour.Get())) {
    node.graphic = graphic;
  }
  node.behaviours.push_back(std::move(behaviour));
}

void SceneTree::Attach(NodeData& node, Ref<Behaviour> behaviour) {
  Link(node, behaviour);
  Refresh(*behaviour);
}

void SceneTree::Detach(Behaviour& behaviour) {
  const Ref<Behaviour> held = RefTo(&behaviour);
  Retire(behaviour);
  if (NodeData* node = TryData(behaviour.GetNode())) {
    if (node->graphic == &behaviour) {
      node->graphic = nullptr;
    }
    std::erase(node->behaviours, held);
  }
  behaviour.nodeGeneration = 0;
}

void SceneTree::Retire(Behaviour& behaviour) {
  behaviour.SetEnabled(false);
  if (std::exchange(behaviour.awake, false)) {
    Guarded([&] { behaviour.OnDestroy(); });
  }
}

void SceneTree::Propagate(NodeData& node, std::vector<Ref<Behaviour>>& affected) {
  const bool active = node.activeSelf && node.parent->active;
  if (std::exchange(node.active, active) == active) {
    return;
  }
  affected.insert(affected.end(), node.behaviours.begin(), node.behaviours.end());
  for (NodeData* child : node.children) {
    Propagate(*child, affected);
  }
}

void SceneTree::Refresh(NodeData& node) {
  // The hooks may change the tree, so they run only after the walk.
  std::vector<Ref<Behaviour>> affected;
  Propagate(node, affected);
  for (const Ref<Behaviour>& behaviour : affected) {
    Refresh(*behaviour);
  }
}

void SceneTree::Refresh(Behaviour& behaviour) {
  const NodeData* node = TryData(behaviour.GetNode());
  const bool running = behaviour.enabled && node && node->active;
  if (behaviour.running == running) {
    return;
  }
  const Ref<Behaviour> held = RefTo(&behaviour);
  if (running && !std::exchange(behaviour.awake, true)) {
    Guarded([&] { behaviour.OnWake(); });
    // Waking may have switched it off again.
    Refresh(behaviour);
    return;
  }
  behaviour.running = running;
  if (!running) {
    Guarded([&] { behaviour.OnDisable(); });
    return;
  }
  if (!behaviour.started) {
    starting.push_back(held);
  }
  for (Pass* pass : {&frame, &lateFrame, &layout}) {
    Behaviour::PassState& state = behaviour.*pass->state;
    if (state.wanted && !std::exchange(state.listed, true)) {
      pass->members.push_back(held);
    }
  }
  Guarded([&] { behaviour.OnEnable(); });
}

void SceneTree::StartAwakened() {
  for (const Ref<Behaviour>& behaviour : std::exchange(starting, {})) {
    if (behaviour->running && !std::exchange(behaviour->started, true)) {
      Guarded([&] { behaviour->OnStart(); });
    }
  }
}

void SceneTree::Run(Pass& pass) {
  // Layout cannot wait for the next frame, or a new window would be drawn once unarranged.
  const bool waitsForStart = pass.hook != &Behaviour::OnLayout;
  // By index: a hook may add members.
  for (size_t i = 0; i < pass.members.size(); ++i) {
    Behaviour& member = *pass.members[i];
    if (member.running && (member.started || !waitsForStart)) {
      Guarded([&] { (member.*pass.hook)(); });
    }
  }
  std::erase_if(pass.members, [&](const Ref<Behaviour>& member) {
    Behaviour::PassState& state = (*member).*pass.state;
    state.listed = state.wanted && member->running;
    return !state.listed;
  });
}

const std::vector<NodeData*>& SceneTree::ActiveChildren(NodeData& node) {
  if (std::exchange(node.activeChildrenStale, false)) {
    node.activeChildren.clear();
    std::ranges::copy_if(node.children, std::back_inserter(node.activeChildren),
                         &NodeData::activeSelf);
  }
  return node.activeChildren;
}

void SceneTree::CollectBehaviours(const NodeData& node, std::vector<Ref<Behaviour>>& found) {
  found.insert(found.end(), node.behaviours.begin(), node.behaviours.end());
  for (const NodeData* child : node.children) {
    CollectBehaviours(*child, found);
  }
}

std::vector<Ref<Behaviour>> SceneTree::AllBehaviours() const {
  std::vector<Ref<Behaviour>> behaviours;
  CollectBehaviours(stage, behaviours);
  return behaviours;
}

void SceneTree::ReportPause(bool paused) {
  for (const Ref<Behaviour>& behaviour : AllBehaviours()) {
    if (behaviour->running) {
      Guarded([&] { behaviour->OnPause(paused); });
    }
  }
}

void SceneTree::ReportQuit() {
  for (const Ref<Behaviour>& behaviour : AllBehaviours()) {
    if (behaviour->running) {
      Guarded([&] { behaviour->OnQuit(); });
    }
  }
}

}  // namespace Engine

#include "engine/widgets/button.h"

namespace Engine {
namespace {

constexpr float kDisabledOpacity = 0.55f;

void CollectToggles(Node node, std::vector<Ref<Toggle>>& toggles) {
  for (const Node child : node.Children()) {
    if (Ref<Toggle> toggle = child.TryGet<Toggle>()) {
      toggles.push_back(std::move(toggle));
    }
    if (!child.TryGet<ToggleGroup>()) {
      CollectToggles(child, toggles);
    }
  }
}

}  // namespace

void Pressable::SetInteractable(bool value) {
  if (std::exchange(interactable, value) != value) {
    GetNode().SetOpacity(interactable ? 1 : kDisabledOpacity);
  }
}

void Pressable::OnPointerDown(const Pointer&) {
  if (interactable && !std::exchange(sunk, true)) {
    restingScale = GetNode().Scale();
    GetNode().SetScale(restingScale * pressedScale);
  }
}

void Pressable::Rise() {
  if (std::exchange(sunk, false)) {
    GetNode().SetScale(restingScale);
  }
}

void Pressable::OnPointerClick(const Pointer&) {
  if (interactable) {
    Activate();
  }
}

void Toggle::SetOn(bool value) {
  if (std::exchange(on, value) == value) {
    return;
  }
  ShowState();
  if (const Node group = Group(); group && on) {
    std::vector<Ref<Toggle>> members;
    CollectToggles(group, members);
    for (const Ref<Toggle>& member : members) {
      if (member.Get() != this && member->IsAlive()) {
        member->SetOn(false);
      }
    }
  }
  OnChange.Raise(value);
}

void Toggle::Activate() {
  SetOn(!on || Group());
}

void Toggle::ShowState() {
  for (const auto& [name, shown] : {std::pair{"On", on}, std::pair{"Off", !on}}) {
    if (const Node mark = GetNode().TryFind(name)) {
      mark.SetActive(shown);
    }
  }
}

Node Toggle::Group() const {
  Node node = GetNode().Parent();
  while (node && !node.TryGet<ToggleGroup>()) {
    node = node.Parent();
  }
  return node;
}

}  // namespace Engine

/*
 * The press handler only stores a canvas point, and the next Update casts it onto the map layer. A
 * hit goes to both ClickPoint and frameClickMap; a miss leaves them as they were.
 */
#include "samples/units/opera_component.h"

#include "engine/input/input.h"
#include "samples/units/top_view.h"
#include "ui/behaviours/layer_names.h"

namespace ZoHotfix {
namespace {

constexpr float kReach = 1000;

}  // namespace

void OperaComponent::Awake() {
  mapMask = 1 << LayerNames::GetLayerInt(LayerNames::MAP);
  click.reset();
  Input::Get().OnSecondaryPress(this, [this](Vec2 point) { click = point; });
}

void OperaComponent::Update() {
  // Taken out, so that a press is cast once.
  const std::optional<Vec2> pointer = std::exchange(click, std::nullopt);
  if (const auto hit =
          pointer ? MainCamera::Get().Raycast(*pointer, kReach, mapMask) : std::nullopt) {
    ClickPoint = *hit;
    frameClickMap.X = hit->x;
    frameClickMap.Y = hit->y;
    frameClickMap.Z = hit->z;
  }
}

}  // namespace ZoHotfix

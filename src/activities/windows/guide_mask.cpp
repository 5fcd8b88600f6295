/*
 * Draws a shade with a rectangular or round hole and moves the hole onto a target. The controller,
 * both guides and the mask share one node: the controller picks the guide for the shape, the guide
 * writes centre and size into the mask, and the mask draws from those fields. Touches take another
 * path, by way of the controller to the target's own rectangle, whatever hole is drawn.
 */
#include "activities/windows/guide_mask.h"

#include <numbers>
#include <stdexcept>

#include "engine/draw/painter.h"
#include "engine/draw/picture.h"

namespace ZoHotfix {
namespace {

// Without a target the hole reaches 2000 units each way from its present centre, since Guide sets
// a centre just for a target.
constexpr Rect kBeyondTheScreen{{-2000, -2000}, {2000, 2000}};
// A multiple of 8, so that segments 6, 18, 30 and 42 meet the corners of the square; other counts
// would cut those corners off.
constexpr int kCircleSegments = 48;

Rect AreaOf(Node target) {
  return target ? target.CanvasRect() : kBeyondTheScreen;
}

// Two bands span the full width and two fill the sides at the hole's height. They do not overlap,
// which would show as darker strips with a translucent ink.
void ShadeAround(Painter& painter, const Rect& whole, const Rect& hole, Pixel ink) {
  const Rect bands[] = {{whole.min, {whole.max.x, hole.min.y}},
                        {{whole.min.x, hole.max.y}, whole.max},
                        {{whole.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                        {{hole.max.x, hole.min.y}, {whole.max.x, hole.max.y}}};
  for (const Rect& band : bands) {
    if (const Rect part = band.Intersection(whole); !part.IsEmpty()) {
      painter.DrawRect(Picture::White(), part, ink);
    }
  }
}

// Between a circle and the square around it.
void ShadeCorners(Painter& painter, Vec2 center, float radius, Pixel ink) {
  const auto corner = [&](int segment, bool onSquare) {
    const float angle =
        2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kCircleSegments;
    const Vec2 ray{std::cos(angle), std::sin(angle)};
    // Brings the longer component of the ray to 1, which puts the point on the square: at 45
    // degrees both are about 0.707 and the stretch is about 1.414.
    const float stretch = onSquare ? 1 / std::max(std::abs(ray.x), std::abs(ray.y)) : 1;
    return Corner{center + ray * radius * stretch, {0.5f, 0.5f}, ink};
  };
  for (int i = 0; i < kCircleSegments; ++i) {
    painter.DrawQuad(Picture::White(), {corner(i, false), corner(i, true), corner(i + 1, true),
                                        corner(i + 1, false)});
  }
}

}  // namespace

void HoleMask::Draw(Painter& painter, const PlacedGraphic& placed) {
  const Pixel ink = InkOf(color.WithAlpha(color.a * placed.opacity));
  const Vec2 half = shape == GuideType::Circle ? Vec2{radius, radius} : halfSize;
  ShadeAround(painter, placed.rect, {center - half, center + half}, ink);
  if (shape == GuideType::Circle) {
    ShadeCorners(painter, center, radius, ink);
  }
}

bool HoleMask::Covers(Vec2 local) const {
  const Ref<GuideController> controller = GetNode().TryGet<GuideController>();
  // Without a controller the mask takes touches everywhere, the hole included.
  return !controller || controller->TakesTouch(local);
}

bool HoleMask::IsInRectangle(Vec2 point) const {
  return std::abs(point.x - center.x) < halfSize.x && std::abs(point.y - center.y) < halfSize.y;
}

Vec2 GuideBase::Center() const {
  const Ref<HoleMask> mask = GetNode().TryGet<HoleMask>();
  return mask ? mask->center : Vec2{};
}

void GuideBase::Guide(Node target, TranslateType translateType, float time) {
  const Ref<HoleMask> mask = GetNode().Get<HoleMask>();
  const Rect area = AreaOf(target);
  // Tweens of an earlier call would go on writing to the same mask, so both end before new values
  // are set.
  moving.Kill();
  scaling.Kill();
  Resize(*mask, area.Size() / 2);
  if (target && translateType == TranslateType::Direct) {
    mask->center = area.Center();
  } else if (target) {
    // The slide starts from wherever the centre is now, even halfway through an earlier one. From
    // 100 to 300, a share of 0.25 gives 150.
    const auto slide = [mask, from = mask->center, to = area.Center()](float share) {
      mask->center = Lerp(from, to, share);
    };
    moving = Tween::Number(GetNode(), 0, 1, time, slide).Eased(Ease::Linear);
  }
}

void GuideBase::Guide(Node target, float scale, float time, TranslateType translateType,
                      float moveTime) {
  // Must come first, as it kills the old scaling and sets the full size. The resize below then
  // replaces that size: a half width of 50 at scale 3 starts at 150 and shrinks to 50.
  Guide(target, translateType, moveTime);
  const auto resize = [this, half = AreaOf(target).Size() / 2](float factor) {
    Resize(*GetNode().Get<HoleMask>(), half * factor);
  };
  resize(scale);
  scaling = Tween::Number(GetNode(), scale, 1, time, {this, resize}).Eased(Ease::Linear);
}

// The other methods fetch these behaviours without a check of their own, so a node that lacks one
// fails here, on waking.
void GuideController::OnWake() {
  if (!GetNode().TryGet<HoleMask>()) {
    throw std::logic_error("mask 初始化失败!");
  }
  if (!GetNode().TryGet<RectGuide>() || !GetNode().TryGet<CircleGuide>()) {
    throw std::logic_error("材质未赋值!");
  }
}

void GuideController::Guide(Node newTarget, GuideType type) {
  target = newTarget;
  guideType = type;
  GetNode().Get<HoleMask>()->shape = type;
}

Ref<GuideBase> GuideController::CurrentGuide() const {
  if (guideType == GuideType::Circle) {
    return GetNode().Get<CircleGuide>();
  }
  return GetNode().Get<RectGuide>();
}

}  // namespace ZoHotfix

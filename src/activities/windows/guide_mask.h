// A shade over the screen with a hole in it, and the behaviours that move such a hole onto a
// target.
#pragma once

#include "core/namespaces.h"
#include "engine/motion/tween.h"

namespace ZoHotfix {

enum class GuideType { Rect, Circle };
enum class TranslateType { Direct, Slow };

// It fills its node, whose own space must be the canvas's.
class HoleMask : public Graphic {
 public:
  void Draw(Painter& painter, const PlacedGraphic& placed) override;
  // A GuideController on the node lets touches through.
  bool Covers(Vec2 local) const override;

  // A point on its edge is outside.
  bool IsInRectangle(Vec2 point) const;

  GuideType shape = GuideType::Rect;
  Vec2 center;
  Vec2 halfSize;
  float radius = 0;
};

// On the node of a HoleMask.
class GuideBase : public Behaviour {
 public:
  Vec2 Center() const;

  // `Slow` slides the hole there in `time` seconds. Without a target, it uncovers everything.
  void Guide(Node target, TranslateType translateType = TranslateType::Direct, float time = 1);
  // The hole also shrinks to its size, from `scale` times that.
  void Guide(Node target, float scale, float time,
             TranslateType translateType = TranslateType::Direct, float moveTime = 1);

 private:
  virtual void Resize(HoleMask& mask, Vec2 halfSize) = 0;

  Tween moving;
  Tween scaling;
};

class RectGuide : public GuideBase {
  void Resize(HoleMask& mask, Vec2 halfSize) override { mask.halfSize = halfSize; }
};

class CircleGuide : public GuideBase {
  void Resize(HoleMask& mask, Vec2 halfSize) override { mask.radius = halfSize.Length(); }
};

// Chooses between the RectGuide and the CircleGuide of its node, and lets touches reach the target.
class GuideController : public Behaviour {
 public:
  Vec2 Center() const { return CurrentGuide()->Center(); }

  void Guide(Node newTarget, GuideType type);
  // Followed by the arguments of either GuideBase::Guide.
  template <class First, class... Rest>
  void Guide(Node newTarget, GuideType type, First first, Rest... rest) {
    Guide(newTarget, type);
    CurrentGuide()->Guide(newTarget, first, rest...);
  }

  // Whether the mask takes a touch at this point of the canvas.
  bool TakesTouch(Vec2 point) const { return target && !target.CanvasRect().Contains(point); }

 private:
  void OnWake() override;
  Ref<GuideBase> CurrentGuide() const;

  Node target;
  GuideType guideType = GuideType::Rect;
};

}  // namespace ZoHotfix

/*
 * Runs one pass a frame that finds the bullets and targets that have begun to overlap and tells
 * both. A collider joins the list with a fresh activation number each time it is enabled; Update
 * drops stale entries, builds circles from the rest, and compares the touching pairs with those of
 * the pass before.
 */
#include "engine/physics/circle_collider.h"

#include <vector>

#include "engine/frame.h"
#include "engine/kit/global.h"

namespace Engine {

// Finds the pairs that touch in this frame and did not in the last.
class Contacts {
 public:
  Contacts() {
    EveryFrame(FramePhase::Triggers, [this] { Update(); });
  }

  void Add(CircleCollider& collider) {
    collider.activation = ++lastActivation;
    members.push_back({RefTo(&collider), collider.activation});
  }

 private:
  struct Member {
    // A collider switched off and on again is running, but under a new number, so its old entry
    // counts as gone.
    bool IsCurrent() const { return collider->IsRunning() && collider->activation == activation; }

    Ref<CircleCollider> collider;
    uint64_t activation = 0;
  };

  struct Circle {
    bool Touches(const Circle& other) const {
      const Vec2 gap = center - other.center;
      const float reach = radius + other.radius;
      return gap.x * gap.x + gap.y * gap.y <= reach * reach;
    }

    Vec2 center;
    float radius = 0;
    const Member* member = nullptr;
  };

  // The activations of a target and a bullet.
  using Pair = std::pair<uint64_t, uint64_t>;

  void Update() {
    std::erase_if(members, [](const Member& member) { return !member.IsCurrent(); });
    // The pairs hold copies, because a listener may enable colliders and so grow members while
    // this loop runs.
    for (const auto& [target, bullet] : FindNewContacts()) {
      if (target.IsCurrent() && bullet.IsCurrent()) {
        target.collider->OnEnter.Raise(bullet.collider);
        // The target's listener may just have switched the bullet off.
        if (bullet.IsCurrent()) {
          bullet.collider->OnEnter.Raise(target.collider);
        }
      }
    }
  }

  // Bullets are few, so every target is simply held against each of them.
  std::vector<std::pair<Member, Member>> FindNewContacts() {
    std::swap(touching, touchedBefore);
    touching.clear();
    Place(ColliderGroup::Bullet, bullets);
    if (bullets.empty()) {
      return {};
    }
    Place(ColliderGroup::Target, targets);

    std::vector<std::pair<Member, Member>> found;
    for (const Circle& target : targets) {
      for (const Circle& bullet : bullets) {
        if (!target.Touches(bullet)) {
          continue;
        }
        // Targets outside, bullets inside, both by rising activation: the pairs come out sorted,
        // as the binary search in the next pass needs.
        const Pair& pair =
            touching.emplace_back(target.member->activation, bullet.member->activation);
        if (!std::ranges::binary_search(touchedBefore, pair)) {
          found.emplace_back(*target.member, *bullet.member);
        }
      }
    }
    return found;
  }

  void Place(ColliderGroup group, std::vector<Circle>& circles) const {
    circles.clear();
    for (const Member& member : members) {
      const CircleCollider& collider = *member.collider;
      if (collider.group == group && collider.isTrigger) {
        const Affine space = collider.GetNode().ToCanvasSpace();
        // The circle stays round under uneven scale by taking the larger axis: radius 50 on a node
        // scaled 2 by 1 reaches 100.
        const float scale = std::max(space.xAxis.Length(), space.yAxis.Length());
        circles.push_back({space.origin, collider.radius * scale, &member});
      }
    }
  }

  // In order of activation, which keeps the lists of pairs sorted.
  std::vector<Member> members;
  std::vector<Pair> touching;
  std::vector<Pair> touchedBefore;
  std::vector<Circle> targets;
  std::vector<Circle> bullets;
  uint64_t lastActivation = 0;
};

void CircleCollider::OnEnable() {
  Global<Contacts>().Add(*this);
}

}  // namespace Engine

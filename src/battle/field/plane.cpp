/*
 * Dresses a pooled clone as one target and plays its reaction to hits. The constructor names the
 * node after the object id and hides the badge; OnCollider2D then shows the badge for a second and
 * either flashes the image or pulses the whole node. Both reactions share showingHit, so a new hit
 * replaces the one still running.
 */
#include "battle/field/plane.h"

#include "battle/field/field_ids.h"
#include "core/text/format.h"
#include "engine/widgets/text.h"

namespace ZoHotfix {
namespace {

constexpr double kLevelSeconds = 1;
constexpr Color kFlashColor = Color::Rgb(0xF64C4C);
constexpr double kFlashSeconds = 0.2;
constexpr float kPulseGrowth = 0.05f;
constexpr double kPulseSeconds = 0.1;
// The world bosses, and the ids kept for more of them. They have clips of their own.
constexpr IdRange kNeverPulsing{1000, 1999};

Ref<PlaneCore> MoverOn(Node image) {
  // Clones are reused, so one may already have its mover.
  const Ref<PlaneCore> mover = image.TryGet<PlaneCore>();
  return mover ? mover : image.Add<PlaneCore>();
}

}  // namespace

Plane::Plane(Actor_NewPlane info, Lease lease)
    : PlaneInfo(std::move(info)),
      Go(lease.GetNode()),
      Image(Go.Find("Image")),
      PlaneCore(MoverOn(Image)),
      lease(lease) {
  Go.SetName(ObjectId());
  Go.Find("Text").Hide();
  SetLevel();
}

void Plane::SetLevel() {
  LevelGo = Image.TryFind("Level");
  if (LevelGo) {
    LevelGo.Find<Text>("Value")->SetText(Format("Lv{0}", PlaneInfo.Level));
    LevelGo.Hide();
  }
}

void Plane::OnCollider2D() {
  if (LevelGo) {
    ShowLevel();
  }
  showingHit.Kill();
  if (const Ref<Graphic> sprite = Image.TryGet<Graphic>()) {
    Flash(sprite);
  } else if (!kNeverPulsing.Contains(PlaneId())) {
    Pulse();
  }
}

void Plane::ShowLevel() {
  // The badge sits under the image and would turn with it, so each step of the tween sets it
  // upright again.
  const auto keepUpright = [badge = LevelGo] { badge.SetWorldRotation(0); };
  keepUpright();
  LevelGo.Show();
  showingLevel.Kill();
  showingLevel =
      Tween::Number(LevelGo, 0, 1, kLevelSeconds, keepUpright).OnComplete([badge = LevelGo] {
        badge.Hide();
      });
}

void Plane::Flash(const Ref<Graphic>& sprite) {
  // Ends on white, so the tint of a flash cut short is cleared by the one that follows.
  showingHit = Sequence(Image)
                   .Then(Tween::Tint(sprite, kFlashColor, kFlashSeconds))
                   .Then(Tween::Tint(sprite, kWhite, kFlashSeconds));
}

void Plane::Pulse() {
  const auto swell = [this](float phase) {
    // At scale 1 the phase runs -1, 0, 1 and the size 1, 1.05, 1. It grows from the stored scale,
    // not the current size, so rapid hits do not add up.
    Go.SetScale(scale + kPulseGrowth * (1 - std::abs(phase)));
  };
  showingHit = Tween::Number(Go, -1, 1, kPulseSeconds, {this, swell}).Eased(Ease::Linear);
}

void Plane::SetScale(float value) {
  scale = value;
  Go.SetScale(scale);
}

}  // namespace ZoHotfix

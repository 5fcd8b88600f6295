/*
 * Changes the sky as monster lists arrive, automatic or asked for, with IsBoos of the last record
 * choosing the picture; the plain sky stands until then.
 */
#include "battle/heroes/background_component.h"

#include "core/bus/bus.h"
#include "proto/common/records.h"
#include "ui/services/pictures.h"

namespace ZoHotfix {
namespace {

constexpr int kSortOrder = -10;
constexpr Vec2 kPlainSkyPosition{0, 1.76f};

}  // namespace

void BackgroundComponent::Awake() {
  BecomeInstance();
  ViewObject.SetLayer(Engine::Layer::Background);
  ViewObject.SetSortOrder(kSortOrder);
  spriteRenderer = ViewObject.Add<Image>();
  ShowSky(false);
  Listen(Msg::AutoRefreshMonster, this, &BackgroundComponent::OnMonsters);
  Listen(Msg::ManualRefreshMonster, this, &BackgroundComponent::OnMonsters);
}

// An empty list leaves the sky as it is; back() on it would be undefined.
void BackgroundComponent::OnMonsters(const std::vector<Monster>& records) {
  if (!IsDisposed() && !records.empty()) {
    ShowSky(records.back().IsBoos);
  }
}

void BackgroundComponent::ShowSky(bool isBoss) {
  spriteRenderer->sprite =
      PictureOf(isBoss ? "Templates/BackGround/bossbg" : "Templates/BackGround/background");
  // Has to follow the new sprite, since the size is taken from it.
  spriteRenderer->SetNativeSize();
  ViewObject.SetWorldPosition(isBoss ? Vec2{} : kPlainSkyPosition);
}

}  // namespace ZoHotfix

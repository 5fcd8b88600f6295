/*
 * Scrolls three tiles downward without end and swaps them for the boss sky when ChangeBg says so.
 * Awake builds both layers, starts the scroll routine and shows the tiles. The routine moves the
 * tiles' common parent and lifts each tile that has passed to the top of the stack; it runs on
 * while they are hidden.
 */
#include "battle/field/game_background_component.h"

#include "battle/field/battle_span.h"
#include "core/text/format.h"
#include "engine/clock.h"
#include "engine/widgets/image.h"
#include "shell/resources/kw_resources.h"

namespace ZoHotfix {
namespace {

constexpr double kWorldUnitsPerSecond = 0.5;
constexpr int kSortOrder = -10;

Node AddLayer(std::string_view name, Node parent) {
  const Node layer = Node::Create(name, parent);
  layer.SetLayer(Engine::Layer::Background);
  return layer;
}

}  // namespace

void GameBackgroundComponent::Awake() {
  BecomeInstance();
  BindToBattle(ViewObject, {this, &GameBackgroundComponent::ChangeBg, false});
  ViewObject.SetLayer(Engine::Layer::Background);
  ViewObject.SetSortOrder(kSortOrder);

  bossSky = AddLayer("BossParGo", ViewObject);
  KwResources::Load<Node>("Templates/BackGround/bossbg").Clone(bossSky);
  MoveTrans = AddLayer("MoveParGo", ViewObject);
  const Ref<Sprite> picture =
      KwResources::Load<Node>("Templates/BackGround/background").Get<Image>()->sprite;
  for (size_t i = 0; i < tiles.size(); ++i) {
    tiles[i] = AddLayer(Format("background{0}", i + 1), MoveTrans);
    tiles[i].SetWorldPosition({0, PerImageY * static_cast<float>(i)});
    const Ref<Image> image = tiles[i].Add<Image>();
    image->sprite = picture;
    image->SetNativeSize();
  }
  KwResources::Load<Node>("Templates/BackGround/dust").Clone(ViewObject);

  Start(OnBackGroundMove());
  ChangeBg(false);
}

void GameBackgroundComponent::ChangeBg(bool isBoss) {
  bossSky.SetActive(isBoss);
  MoveTrans.SetActive(!isBoss);
}

Routine GameBackgroundComponent::OnBackGroundMove() {
  const double began = Clock::Time();
  size_t tilesPassed = 0;
  while (!IsDisposed()) {
    // Worked out from the start time, not added up frame by frame, so rounding does not pile up.
    const double scrolled = (Clock::Time() - began) * kWorldUnitsPerSecond;
    MoveTrans.SetLocalPosition(ToCanvas({0, static_cast<float>(-scrolled)}));
    if (scrolled > PerImageY * static_cast<double>(tilesPassed + 1)) {
      const auto place = static_cast<float>(tilesPassed + tiles.size());
      // After 44.9 seconds one tile height, 22.45, has passed: tile 0 goes to place 3, at 67.35,
      // and tile 1 follows one height later.
      tiles[tilesPassed++ % tiles.size()].SetLocalPosition(ToCanvas({0, PerImageY * place}));
    }
    co_await NextFrame();
  }
}

}  // namespace ZoHotfix

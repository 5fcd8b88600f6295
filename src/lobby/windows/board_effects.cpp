/*
 * Shows the effects that the board's cells share: pickaxe swings, flashes, floating texts, and
 * loot that flies to the counters. Texts are clones of one template that destroy themselves when
 * their motion ends. For loot, the code first points FlyingComponent at the right counter and then
 * starts the flight, an order it has to keep because that target is shared.
 */
#include "lobby/windows/board_effects.h"

#include "engine/motion/tween.h"
#include "engine/random.h"
#include "lobby/model/mining_game_component.h"
#include "ui/services/flying_component.h"

namespace ZoHotfix {
namespace {

constexpr float kSwingFrom = -20;
constexpr float kSwingTo = 15;
constexpr double kSwingSeconds = 0.3;
constexpr double kFlashSeconds = 0.1;
constexpr float kTextRise = 50;
constexpr int kTextScatter = 50;
constexpr double kInfoSeconds = 0.8;
constexpr double kHopSeconds = 0.5;
constexpr double kEscapeNoticeSeconds = 3;
constexpr int64_t kEnergyPerCoin = 5'000;
constexpr int64_t kDiamondsPerIcon = 1'000;

// One icon per full `amountPerIcon`, plus 3, up to 10. For energy, 12,000 / 5,000 gives 2, so 5
// coins fly, and from 35,000 on it is 10. The lower limit of 0 matters for negative amounts only.
int IconCount(int64_t amount, int64_t amountPerIcon) {
  constexpr int64_t kFewest = 3;
  constexpr int64_t kMost = 10;
  return static_cast<int>(std::clamp<int64_t>(amount / amountPerIcon + kFewest, 0, kMost));
}

}  // namespace

void BoardEffects::SwingPickaxe(Node chui) {
  // With the strength potion the digger ticks every 0.2 seconds, faster than a swing of 0.3.
  // Without this the older swing's end would hide the pickaxe in the middle of the new one.
  Tween::KillAll(chui);
  ShowPicture(chui.Get<Image>(), MiningGameComponent::Instance()->CurrentSelectSprite());
  chui.Show();
  chui.SetRotation(kSwingFrom);
  Tween::Rotate(chui, kSwingTo, kSwingSeconds).OnComplete([chui] { chui.Hide(); });
}

// Coloured at once, then white, coloured and white again at 0.1, 0.2 and 0.3 seconds. The last
// step is white, so the image ends without a tint.
void BoardEffects::Flash(const Ref<Image>& image, Color color) {
  image->color = color;
  const Sequence flash(image->GetNode());
  for (const Color next : {kWhite, color, kWhite}) {
    flash.Wait(kFlashSeconds).Call([image, next] { image->color = next; });
  }
}

// The caller owns the clone and has to destroy it.
Node BoardEffects::NewText(Vec2 place, std::string_view text) {
  const Node line = ShuZiTrans.Clone(Transform());
  line.SetWorldPosition(place);
  line.Get<Text>()->SetText(text);
  line.Show();
  return line;
}

void BoardEffects::ShowInfo(Vec2 place, std::string_view text) {
  const Node line = NewText(place, text);
  // The rise is an offset in local units, hence ToWorld before it is added to a world position.
  Tween::Path(line, {place + ToWorld({0, kTextRise}), place}, kInfoSeconds)
      .Eased(Ease::Linear)
      .OnComplete([line] { line.Destroy(); });
}

void BoardEffects::FlyTo(Vec2 place, std::string_view text) {
  const Node line = NewText(place, text);
  // Read after NewText has placed the line, as the hop is reckoned in local coordinates. From x
  // 100 with `aside` 30, the text peaks 50 higher near x 115 after 0.25 seconds and lands at x
  // 130.
  const Vec2 start = line.LocalPosition();
  const auto aside = static_cast<float>(Random::Range(-kTextScatter, kTextScatter));
  Sequence(line)
      .Then(Tween::MoveX(line, start.x + aside, kHopSeconds).Eased(Ease::Linear))
      .With(Tween::MoveY(line, start.y + kTextRise, kHopSeconds / 2).Eased(Ease::OutCirc))
      .At(kHopSeconds / 2, Tween::MoveY(line, start.y, kHopSeconds / 2).Eased(Ease::InCirc))
      .Call([line] { line.Destroy(); });
}

void BoardEffects::ShowEscapeNotice() {
  // Restarts the 3 seconds. Otherwise a notice repeated after 2 seconds would be hidden by the
  // first one's timer a second later.
  Tween::KillAll(monsterTips);
  monsterTips.Show();
  Sequence(monsterTips).Wait(kEscapeNoticeSeconds).Call(this, &BoardEffects::HideEscapeNotice);
}

void BoardEffects::AnnounceEnergy(Vec2 place, int64_t amount) {
  ShowInfo(place, Format("能量\n+{0}", amount));
  PlaySound("gold", 1);
}

// The battle has counters of its own, so each flight names its target anew.
void BoardEffects::FlyEnergy(Vec2 place, int64_t amount) {
  const Ref<FlyingComponent> flying = FlyingComponent::Instance();
  flying->CoinTrans = counters.energy;
  flying->ShowCoins(place, IconCount(amount, kEnergyPerCoin));
}

void BoardEffects::ShowPinkDiamonds(Vec2 place, int64_t amount) {
  ShowInfo(place, Format("粉钻\n+{0}", amount));
  PlaySound("gold", 1);
  const Ref<FlyingComponent> flying = FlyingComponent::Instance();
  flying->RedDiamondTrans = counters.pinkDiamonds;
  flying->ShowRedDiamonds(place, IconCount(amount, kDiamondsPerIcon));
}

// `iconId` is separate from the item because a pick-up takes its text from the reward and its
// picture from the cell.
void BoardEffects::ShowItem(Vec2 place, const ItemInfo& item, int64_t iconId) {
  ShowInfo(place, Format("{0}\n+{1}", item.Name, item.Num));
  const Ref<FlyingComponent> flying = FlyingComponent::Instance();
  flying->BagTrans = counters.bag;
  flying->ShowItemDrops(place, {ItemInfo{.ItemId = iconId}});
}

}  // namespace ZoHotfix

/*
 * Plays the effects and sounds of hits, kills and companions through shared services, and keeps no
 * state of its own. ShowKill starts with the explosion and picks one of three prize displays by
 * level; each of them hands its effect to ShowAmount, which writes the sum and colours it by isMy.
 * The flights of coins and items are separate calls, so ShowKill alone sends nothing to the
 * counter or the bag.
 */
#include "battle/field/coin_effects.h"

#include "battle/field/field_ids.h"
#include "battle/field/player_component.h"
#include "core/text/format.h"
#include "engine/motion/tween.h"
#include "engine/widgets/text.h"
#include "proto/common/records.h"
#include "ui/services/effect_component.h"
#include "ui/services/flying_component.h"
#include "ui/services/sound_component.h"
#include "ui/services/tips.h"

namespace ZoHotfix::CoinEffects {
namespace {

constexpr double kBurstSeconds = 1.1;
constexpr int kHighestSmallLevel = 10;
constexpr int kLowestGrandLevel = 80;
constexpr int kLevelsPerCoin = 5;
constexpr int kMostCoins = 10;

constexpr IdRange kHolidayItems{1001, 1008};
constexpr std::string_view kHolidayCharacters[] = {"盛", "世", "篇", "章", "喜", "迎", "华", "诞"};

struct Act {
  std::string_view clip;
  double seconds;
};
// Companion n uses entry n - 1. The seconds are also what ShowCompanion returns, so changing them
// moves the moment of the blow.
constexpr Act kCompanionActs[] = {{"skill1", 2.23}, {"skill1", 1.3}, {"skill2", 2.23}};

// Asked anew for each effect, so a change of skin shows from the next one.
bool HasGoldenSkin() {
  return PlayerComponent::Instance()->SkinId == "1001";
}

void ShowAmount(Lease effect, int64_t value, bool isMy) {
  if (const Node node = effect.GetNode()) {
    const Color top = Color::Rgb(isMy ? 0xFFFF3D : 0xFFFFFF);
    const Color bottom = Color::Rgb(isMy ? 0xE08205 : 0x9F9F9F);
    const Ref<Text> text = node.Find<Text>("Text");
    text->SetText(Format("+{0}", value));
    text->style.gradient = Gradient{top, top, bottom, bottom};
  }
}

void ShowGoldNum(Vec2 pos, int64_t value, bool isMy) {
  const Lease number = EffectFactory::ShowEffect("shuzi", pos, "", 1);
  ShowAmount(number, value, isMy);
  if (number.IsHeld()) {
    // Falls one unit to the spot, hops up 0.3 and settles there, within the one second given to
    // the effect.
    Tween::Path(number.GetNode(), {pos + Vec2{0, 1}, pos, pos + Vec2{0, 0.3f}, pos}, 1);
  }
}

void ShowXiaoBossJinbiGold(Vec2 pos, int64_t value, bool isMy) {
  ShowAmount(EffectFactory::ShowEffect("xiaobossjinbi", pos, "animation", 1.8), value, isMy);
}

void ShowJinbiGold(Vec2 pos, int64_t value, bool isMy) {
  constexpr double kSeconds = 2;
  const Lease banner = HasGoldenSkin()
                           ? EffectFactory::ShowEffect("bossjinbi1001", pos, "animation", kSeconds)
                           : EffectFactory::ShowEffect("bossjinbi", pos, "bao", kSeconds);
  ShowAmount(banner, value, isMy);
}

}  // namespace

void ShowNet(Vec2 pos) {
  if (HasGoldenSkin()) {
    EffectFactory::ShowEffect("wang1001", pos, "animation", kBurstSeconds);
  } else {
    EffectFactory::ShowEffect("wang", pos, "wang1", kBurstSeconds);
  }
}

void ShowExplosion(Vec2 pos) {
  EffectFactory::ShowEffect("baozha", pos, "animation", kBurstSeconds);
}

void ShowBossExplosion(Vec2 pos) {
  EffectFactory::ShowEffect("bossbaozha", pos, "animation", kBurstSeconds);
}

void ShowKill(Vec2 pos, int level, int64_t gold, bool isMy) {
  ShowExplosion(pos);
  // Levels up to 10 get the small prize, 11 to 79 the middle one, 80 and up the grand one.
  if (level <= kHighestSmallLevel) {
    EffectFactory::ShowEffect("jinbibaozha", pos, "animation", kBurstSeconds);
    ShowGoldNum(pos, gold, isMy);
    PlaySound("gold", 0.4f);
  } else if (level < kLowestGrandLevel) {
    ShowXiaoBossJinbiGold(pos, gold, isMy);
    PlaySound("midgold");
  } else {
    ShowJinbiGold(pos, gold, isMy);
    PlaySound("biggold");
  }
}

void FlyCoins(Vec2 pos, int level) {
  // Level 4 gives 0 + 1 = 1 coin, level 12 gives 2 + 1 = 3, and from level 45 on it stays at 10.
  FlyingComponent::Instance()->ShowCoins(pos, std::min(level / kLevelsPerCoin + 1, kMostCoins));
}

void FlyHolidayDrop(Vec2 pos, int64_t itemId) {
  FlyingComponent::Instance()->ShowItemDrops(pos, {{.ItemId = itemId, .Num = 1}});
  if (kHolidayItems.Contains(itemId)) {
    // Item 1001 reads entry 0 and 1008 reads entry 7, so the range and the table must change
    // together.
    ShowTips(Format("获得国庆活动——【{0}】字", kHolidayCharacters[itemId - kHolidayItems.first]));
  }
}

double ShowCompanion(int number) {
  // Guards the table index: 0 or 4 shows nothing, and the caller gets no wait.
  if (number < 1 || number > std::ssize(kCompanionActs)) {
    return 0;
  }
  const Act& act = kCompanionActs[number - 1];
  PlaySound(Format("bosshelp{0}", number), 1);
  EffectFactory::ShowEffect(Format("boss{0}effect", number), {}, act.clip, act.seconds);
  return act.seconds;
}

}  // namespace ZoHotfix::CoinEffects

// What a player can call on in a battle: the four skill cards, and companions for hire.

#include <algorithm>

#include "proto/common/items.h"
#include "standin/features/battle.h"
#include "standin/features/charge.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

// Answers two requests: the use of a skill card and the hire of a companion. UseSkill is
// registered with IsSkillInBattle as its condition, spends one card and starts that card's
// cool-down. HireCompanion settles at once, taking a fee in gold and granting a random share of it
// back.
struct Skill {
  int32_t card;
  int32_t seconds;
  const char* announcement;
};

constexpr Skill kSkills[] = {
    {kFrenzyCard, 20, "狂暴开启，射速翻倍！"},
    {kFreezeCard, 8, "全屏冰冻！"},
    {kSalvoCard, 20, "齐射开启，三炮齐发！"},
    {kLockCard, 20, "锁定卡使用成功"},
};

constexpr double kCoolDownSeconds = 20;

struct CoolDowns {
  // By card.
  std::map<int32_t, double> readyAt;
};

// In stakes, of companions 1 to 3. Each asks for the VIP level of its number.
constexpr int64_t kCompanionFees[] = {20, 100, 300};
constexpr int64_t kLeastReturnPercent = 80;
constexpr int64_t kMostReturnPercent = 120;

const Skill* SkillOf(int32_t card) {
  const Skill* skill = std::ranges::find(kSkills, card, &Skill::card);
  // A miss becomes null so that IsSkillInBattle can use the result as a yes or no.
  return skill == std::end(kSkills) ? nullptr : skill;
}

bool IsSkillInBattle(Player& player, const Actor_UseItem& request) {
  return player.State<Battle>().isOn && SkillOf(request.ItemId);
}

Actor_UseItem UseSkill(Player& player, Actor_UseItem request) {
  // Dereferenced without a test, since IsSkillInBattle has already found a skill for this item.
  const Skill& skill = *SkillOf(request.ItemId);
  // A card that was not used before gets an entry of 0 here. The reference lets the new time be
  // written back below.
  double& readyAt = player.State<CoolDowns>().readyAt[skill.card];
  Require(player.Game().Time() >= readyAt, "技能冷却中");
  player.Spend(skill.card, 1);
  // Counted from the moment of use, so a freeze of 8 seconds is followed by 12 without one, while
  // a skill of 20 can be renewed as it ends.
  readyAt = player.Game().Time() + kCoolDownSeconds;
  request.Message = skill.announcement;
  request.Value = skill.seconds;
  return request;
}

Actor_GameBossHelp HireCompanion(Player& player, Actor_GameBossHelp request) {
  const int32_t number = request.BossHelpId;
  Require(number >= 1 && number <= std::ssize(kCompanionFees), "没有这个伙伴");
  Require(VipLevel(player) >= number, "VIP等级不足");
  const int64_t fee = Stake(player) * kCompanionFees[number - 1];
  player.Spend(kGold, fee);
  // Multiplied before it is divided, to keep the percentage exact: a fee of 100,000 at a draw of
  // 93 returns 93,000. The whole fee is spent first, so the player must own all of it.
  request.Gold = fee * player.Game().Luck().Between(kLeastReturnPercent, kMostReturnPercent) / 100;
  player.Grant(kGold, request.Gold);
  return request;
}

}  // namespace

void AddSkills(GameServer& server) {
  server.On<Actor_UseItem>(&UseSkill, &IsSkillInBattle);
  server.On<Actor_GameBossHelp>(&HireCompanion);
}

}  // namespace Server

/*
 * Sets up a player from nothing but the account name: first the career, then the profile that
 * depends on it, then the starting gold and items. Names without a special meaning keep the career
 * that the player was built with. The grants add to what is there, so an account must be opened
 * only once.
 */
#include "standin/game/accounts.h"

#include <fmt/format.h>

#include "standin/catalogue/pilots.h"
#include "standin/game/digest.h"
#include "standin/game/game_server.h"

namespace Server {

namespace {

constexpr int64_t kFirstUserId = 10'000'000;
constexpr int32_t kAdultAge = 26;
constexpr int32_t kMinorAge = 15;

// The same in every run, because the client keeps its preferences by user id.
int64_t UserIdOf(const std::string& account) {
  // Six hexadecimal digits of the digest are added to the base: "00ff10" is 65,296 and gives
  // 10,065,296. The highest possible id is 26,777,215.
  return kFirstUserId + std::stoll(Digest(account).substr(0, 6), nullptr, 16);
}

std::string NickNameOf(const Player& player) {
  if (player.career == Career::Veteran) {
    return "星海老船长";
  }
  // A colon marks a name the player did not choose. They get a title and the last four digits of
  // their id, padded with zeros: 10,000,042 ends in "0042".
  const bool hasChosenName = player.Account().find(':') == std::string::npos;
  const char* title = player.career == Career::Newcomer ? "游客" : "飞行员";
  return hasChosenName ? player.Account()
                       : fmt::format("{}{:04}", title, player.profile.UserId % 10'000);
}

void GrantBelongings(Player& player) {
  const Stacks skillCards = {{kFrenzyCard, 3}, {kFreezeCard, 3}, {kSalvoCard, 3}, {kLockCard, 3}};
  switch (player.career) {
    case Career::Newcomer:
      player.Grant(kGold, 100'000);
      player.Grant(skillCards);
      break;
    case Career::Regular:
      player.Grant({{kGold, 860'000}, {kRedDiamond, 12'500}, {kPearl, 120}});
      player.Grant(skillCards);
      player.Grant({{kAdventurePoints, 240}, {kPlainRawStone, 2}, {kBlastScroll, 1}});
      break;
    case Career::Veteran:
      player.Grant({{kGold, 88'000'000}, {kRedDiamond, 2'600'000}, {kPearl, 20'000}});
      player.Grant(kAdventurePoints, 12'000);
      for (const ItemInfo& item : AllItems()) {
        const auto itemId = static_cast<int32_t>(item.ItemId);
        // Skips what the grants above have already given, as well as currencies and monsters.
        if (item.Type != kCurrencyType && item.Type != kMonsterType && player.Count(itemId) == 0) {
          // The better the quality, the fewer: quality 3 gives 9 pieces, while a skill item always
          // gives 50.
          player.Grant(itemId, item.Type == kSkillType ? 50 : 12 - item.Quality);
        }
      }
      break;
  }
}

}  // namespace

void OpenAccount(Player& player) {
  const std::string& account = player.Account();
  if (account.starts_with(kGuestPrefix)) {
    player.career = Career::Newcomer;
  } else if (account == "veteran") {
    player.career = Career::Veteran;
  }

  User& profile = player.profile;
  profile.UserId = UserIdOf(account);
  // Needs both the career and the UserId, so it comes after them.
  profile.NickName = NickNameOf(player);
  profile.IsTodayUser = player.career == Career::Newcomer;
  profile.IsRealName = account != "unverified";
  profile.Level = account == "minor" ? kMinorAge : kAdultAge;
  if (player.career != Career::Newcomer) {
    profile.Icon = HeadUrl(player.Game(), profile.UserId);
  }
  GrantBelongings(player);
  if (account == kHeroAccount) {
    // Comes on top of the ordinary belongings.
    player.Grant(kHolySword, 3);
  }
}

}  // namespace Server

// The numbers by which the server tells kinds of target, skills and players' states apart.
#pragma once

#include <cstdint>

namespace ZoHotfix {

struct IdRange {
  constexpr bool Contains(int64_t id) const { return id >= first && id <= last; }
  // Counting from 1.
  constexpr int NumberOf(int id) const { return id - first + 1; }

  int first;
  int last;
};

namespace PlaneIds {

inline constexpr IdRange kFreezeProof{201, 204};
inline constexpr IdRange kVipBosses{500, 502};
inline constexpr IdRange kBossHelpers{503, 505};
inline constexpr IdRange kWorldBosses{1000, 1002};
inline constexpr IdRange kBonusPlanes{2000, 2003};
// The bonus plane that pays at once, with no game.
inline constexpr int kGoldOrb = 2001;

}  // namespace PlaneIds

// Of Actor_AyncSkill.
namespace SkillIds {
inline constexpr int kRage = 101;
inline constexpr int kFreeze = 102;
inline constexpr int kSalvo = 103;
}  // namespace SkillIds

namespace SkillStates {
inline constexpr int kStarted = 0;
inline constexpr int kEnded = 1;
}  // namespace SkillStates

// Of Actor_AyncUserInfo.
namespace UserStates {
inline constexpr int kJoined = 0;
inline constexpr int kLeft = 1;
inline constexpr int kFiring = 2;
inline constexpr int kNotFiring = 3;
inline constexpr int kChangedSkin = 4;
}  // namespace UserStates

}  // namespace ZoHotfix

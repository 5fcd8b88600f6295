// The logged-in player's record, with its balances kept current, and the flags of the session.
#pragma once

#include "account/model/lookup.h"
#include "core/components/component.h"
#include "core/tasks/task.h"
#include "proto/common/records.h"

namespace ZoHotfix {

// `Level` is the player's age.
inline bool IsMinor(const User& user) {
  constexpr int kAgeOfMajority = 18;
  return user.Level < kAgeOfMajority;
}

class UserComponent : public Component, public HasInstance<UserComponent> {
 public:
  void Awake();

  // Asks the server for the record. False, and `User` stays, when the server refuses.
  ZoTask<bool> Refresh();

  // The gate has accepted a login.
  void BeginSession();
  // How many logins it has accepted.
  int LoginCount() const { return loginCount; }
  // False while `User` is missing or still that of an earlier login.
  bool HasUserOfThisLogin() const { return User && loginOfUser == loginCount; }

  Optional<ZoHotfix::User> User;
  // The offline dialog has been shown.
  bool IsDropOnline = false;
  // The line to the gate is gone, or the offline dialog has been shown: until the next login the
  // game sends nothing and starts nothing that would.
  bool IsLineLost() const;
  // Whether the VIP bosses fly in the battle.
  bool IsShowBoss = true;
  // The lobby has finished opening since the last login began.
  bool IsGameStart = false;
  bool IsForceRealName = false;
  // Of the battle room that is being entered.
  int PlayerTotalCount = 1;

 private:
  template <class Update>
  void Follow(int64_t Update::* total, int64_t ZoHotfix::User::* balance);

  int loginCount = 0;
  int loginOfUser = 0;
};

// For work that each login needs once: `if (entryBatch.Claim()) { ... }`
class OncePerLogin {
 public:
  // True the first time that it is asked after a login.
  bool Claim();

 private:
  int claimedLogin = 0;
};

}  // namespace ZoHotfix

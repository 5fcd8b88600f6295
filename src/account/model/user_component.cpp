#include "account/model/user_component.h"

#include "net/hotfix/gate.h"
#include "net/hotfix/push.h"
#include "net/hotfix/session.h"
#include "proto/common/login.h"
#include "proto/game/player.h"

namespace ZoHotfix {

template <class Update>
void UserComponent::Follow(int64_t Update::* total, int64_t ZoHotfix::User::* balance) {
  Listen(KeyOfPush(Update::kOpcode), this, [this, total, balance](const Update& update) {
    if (User) {
      (*User).*balance = update.*total;
    }
  });
}

void UserComponent::Awake() {
  BecomeInstance();
  Follow(&Actor_UpdateUserGold::AllGold, &ZoHotfix::User::Gold);
  Follow(&Actor_UpdateUserRedDiamond::AllRedDiamond, &ZoHotfix::User::RedDiamond);
  Follow(&Actor_UpdateUserPearl::AllPearl, &ZoHotfix::User::Pearl);
}

bool UserComponent::IsLineLost() const {
  const Ref<Session> gate = SessionComponent::Instance()->Session;
  return !gate || gate->IsDisposed() || IsDropOnline;
}

ZoTask<bool> UserComponent::Refresh() {
  const auto answer = co_await Call<A1001_GetUserInfo_G2C>(A1001_GetUserInfo_C2G{});
  if (answer.Error != 0 || !answer.User) {
    co_return false;
  }
  User = answer.User;
  loginOfUser = loginCount;
  co_return true;
}

void UserComponent::BeginSession() {
  ++loginCount;
  IsGameStart = false;
}

bool OncePerLogin::Claim() {
  const int current = UserComponent::Instance()->LoginCount();
  return std::exchange(claimedLogin, current) != current;
}

}  // namespace ZoHotfix

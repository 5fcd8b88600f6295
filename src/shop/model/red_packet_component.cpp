#include "shop/model/red_packet_component.h"

#include "account/model/user_component.h"
#include "battle/model/map_helper.h"
#include "core/bus/bus.h"
#include "core/text/format.h"

namespace ZoHotfix {
namespace {

constexpr int64_t kShotsPerVipLevel = 10'000;

// At least 1, also without a multiple or a battery.
int64_t HarmOfOneAttack() {
  const auto multiple = MapHelper::GetEquipedCannonMultipleInfo();
  const int64_t level = multiple ? Saturate<int32_t>(multiple->Level) : 0;
  return std::max<int64_t>(level * MapHelper::GetInBattleCount(), 1);
}

}  // namespace

void RedPacketComponent::Awake() {
  BecomeInstance();
  Listen(Msg::RedPocketProgress, this,
         [this](const Actor_GetRedPocketProgress& answer) { Progress = answer; });
  Listen(Msg::RedPocketProgressEx, this, [this](const Actor_GetRedPocketProgressEx& answer) {
    TotalFireCount = answer.TotalFireCount;
  });
  Listen(Msg::RedPocketProgressClient, this, &RedPacketComponent::CountShot);
}

std::optional<int64_t> RedPacketComponent::HarmMissingFor(int index) const {
  if (!Progress || index < 0 || index >= std::ssize(Progress->RedPocketConfig)) {
    return std::nullopt;
  }
  const int64_t threshold = Progress->RedPocketConfig[index].RedPocketCodition;
  return std::max<int64_t>(threshold - Progress->UserHarm, 0);
}

bool RedPacketComponent::IsIndexRedPacketCanGet(int index) const {
  return HarmMissingFor(index) == 0;
}

int64_t RedPacketComponent::GetNeedAttackCount(int index) const {
  const int64_t harm = HarmOfOneAttack();
  return (HarmMissingFor(index).value_or(0) + harm - 1) / harm;
}

int64_t RedPacketComponent::GetNeedAttackCount() const {
  return GetNeedAttackCount(std::min(GetCanGetRedPacketIndex() + 1, kTierCount - 1));
}

int RedPacketComponent::GetCanGetRedPacketIndex() const {
  int reached = 0;
  while (reached < kTierCount && IsIndexRedPacketCanGet(reached)) {
    ++reached;
  }
  return reached - 1;
}

int64_t RedPacketComponent::ShotCap() {
  const Optional<User>& user = UserComponent::Instance()->User;
  return (user ? user->VIP : 0) * kShotsPerVipLevel + kShotsPerVipLevel;
}

void RedPacketComponent::CountShot() {
  if (TotalFireCount < ShotCap()) {
    ++TotalFireCount;
  }
}

}  // namespace ZoHotfix

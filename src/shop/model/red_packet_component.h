// The two ways to earn red packets: harm done, which fills three tiers, and shots fired.
#pragma once

#include "account/model/lookup.h"
#include "core/components/component.h"
#include "proto/game/welfare.h"

namespace ZoHotfix {

class RedPacketComponent : public Component, public HasInstance<RedPacketComponent> {
 public:
  static constexpr int kTierCount = 3;

  void Awake();

  // Tiers count from 0. One that the server has not sent is never reached, and needs 0 attacks.
  bool IsIndexRedPacketCanGet(int index) const;
  int64_t GetNeedAttackCount(int index) const;
  // For the first tier that has not been reached; 0 when all are.
  int64_t GetNeedAttackCount() const;
  // The last tier reached, or -1.
  int GetCanGetRedPacketIndex() const;

  // Counting stops here. It grows with the VIP level.
  static int64_t ShotCap();

  Optional<Actor_GetRedPocketProgress> Progress;
  bool IsAutoGet1 = false;
  bool IsAutoGet2 = false;
  bool IsAutoGet3 = false;
  int64_t TotalFireCount = 0;

 private:
  std::optional<int64_t> HarmMissingFor(int index) const;
  void CountShot();
};

}  // namespace ZoHotfix

// Whether a player wants the VIP bosses in their battles. It is stored on the device.
#pragma once

#include <cstdint>

namespace ZoHotfix {

// Yes until they have said otherwise; what cannot be read is no.
bool WantsVipBosses(int64_t userId);
void SetWantsVipBosses(int64_t userId, bool wants);

}  // namespace ZoHotfix

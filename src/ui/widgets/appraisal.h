// The appraisal of raw stones, which the item details and the appraisal office both start.
#pragma once

#include "core/namespaces.h"
#include "engine/routine/routine.h"
#include "engine/scene/node.h"

namespace ZoHotfix {

inline constexpr int32_t kAllRawStones = 0;

// Shows the overlay, fills its "Slider" and then asks the server. The overlay stays up.
Routine Appraise(Node overlay, int32_t itemId);

}  // namespace ZoHotfix

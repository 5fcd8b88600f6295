// The VIP levels 0 to 10, reached by the total that a player has paid.
#pragma once

#include "standin/catalogue/items.h"

namespace Server {

std::vector<VipData> VipTable();
int32_t VipLevelFor(int32_t totalYuan);

}  // namespace Server

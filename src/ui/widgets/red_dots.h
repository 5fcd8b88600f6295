// The dots that tell the player that something is waiting. They travel on the bus as "mail_1".
#pragma once

#include <string>

#include "core/namespaces.h"
#include "engine/scene/node.h"

namespace ZoHotfix {

void SetRedDot(std::string_view name, bool shown);

// From now on the child "TipsNotice" of `holder` shows the dot of that name.
void FollowRedDot(std::string name, Node holder);

}  // namespace ZoHotfix

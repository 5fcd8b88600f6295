// A bullet touches a target. The client only shows that and, for its own bullets, reports it: what
// the hit does is the server's to say.
#pragma once

#include "battle/field/plane.h"

namespace ZoHotfix {

// For as long as the target is live.
void ReportHitsOn(Plane& target);

}  // namespace ZoHotfix

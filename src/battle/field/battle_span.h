// A battle lasts as long as the map screen is up. The field's components live for the whole process
// and use these to leave nothing of one battle behind, whichever way the player goes.
#pragma once

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "engine/routine/routine.h"
#include "engine/scene/node.h"

namespace ZoHotfix {

bool IsInBattle();

// Shows `view` only in a battle. `cleanUp` runs as one ends, before the next screen begins, and
// must not send: the connection may be why it ends.
void BindToBattle(Node view, Action cleanUp = {});

// Runs the routine to its first wait. The end of the battle stops it.
void StartInBattle(Routine routine);
// The same for one delayed action.
void RunLaterInBattle(double seconds, Action action);

}  // namespace ZoHotfix

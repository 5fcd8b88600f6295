// The mailbox, for features whose rewards arrive by mail.
#pragma once

#include "standin/game/player.h"

namespace Server {

// Adds an unread letter and pushes the mailbox.
void PostLetter(Player& player, const char* title, const char* text, const Stacks& rewards);

}  // namespace Server

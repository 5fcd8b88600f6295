// What other features put into a player's mailbox: a letter whose rewards wait to be collected.
#pragma once

#include "standin/game/player.h"

namespace Server {

// Pushes the new mailbox to a player who is online.
void PostLetter(Player& player, std::string title, std::string text, const Stacks& rewards);

}  // namespace Server

/*
 * Hooks MiningGameComponent's Awake into the type table when the lobby's model is registered.
 */
#include "lobby/model/registration.h"

#include "core/components/type_table.h"
#include "lobby/model/mining_game_component.h"

namespace ZoHotfix {

void RegisterLobbyModel(TypeTable& types) {
  types.Awake(&MiningGameComponent::Awake);
}

}  // namespace ZoHotfix

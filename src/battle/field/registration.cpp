/*
 * Enters the Awake methods of the field's five components in the given type table; a further
 * component that is to be woken through the table needs a row here.
 */
#include "battle/field/registration.h"

#include "battle/field/fire_component.h"
#include "battle/field/game_background_component.h"
#include "battle/field/plane_component.h"
#include "battle/field/player_component.h"
#include "battle/field/touch_fire_component.h"
#include "core/components/type_table.h"

namespace ZoHotfix {

void RegisterBattleField(TypeTable& types) {
  types.Awake(&PlaneComponent::Awake);
  types.Awake(&FireComponent::Awake);
  types.Awake(&TouchFireComponent::Awake);
  types.Awake(&PlayerComponent::Awake);
  types.Awake(&GameBackgroundComponent::Awake);
}

}  // namespace ZoHotfix

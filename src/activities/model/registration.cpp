/*
 * Registers NoviceComponent's Awake, through which the component makes itself the instance.
 */
#include "activities/model/registration.h"

#include "activities/model/novice_component.h"
#include "core/components/type_table.h"

namespace ZoHotfix {

void RegisterActivitiesModel(TypeTable& types) {
  types.Awake(&NoviceComponent::Awake);
}

}  // namespace ZoHotfix

/*
 * Fills each layer's type table with the Awake methods of its UI components; the ZoHotfix side
 * also calls the adaptors, the window manager and the screens, which add to the same table.
 */
#include "ui/services/registration.h"

#include "ui/behaviours/ui_animator_host_component.h"
#include "ui/behaviours/ui_entity.h"
#include "ui/binding/adaptors.h"
#include "ui/screens/screens.h"
#include "ui/services/effect_component.h"
#include "ui/services/flying_component.h"
#include "ui/services/item_get_component.h"
#include "ui/services/sound_component.h"
#include "ui/window/ui_manager.h"

void ZoModel::RegisterUi(TypeTable& types) {
  types.Awake(&EffectComponent::Awake);
  types.Awake(&SoundComponent::Awake);
  types.Awake(&UiAnimatorHostComponent::Awake);
  types.Awake(&UI::Awake);
}

void ZoHotfix::RegisterUi(TypeTable& types) {
  Quelm::RegisterAdaptors(types);
  UIManager::RegisterManager(types);
  RegisterScreens(types);
  types.Awake(&FlyingComponent::Awake);
  types.Awake(&ItemGetComponent::Awake);
  types.Awake(&UI::Awake);
}

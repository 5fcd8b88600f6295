#include "shell/registration.h"

#include "core/components/type_table.h"
#include "shell/model/player.h"
#include "shell/model/scene_change_component.h"

void ZoModel::RegisterShell(TypeTable& types) {
  types.Awake(&PlayerComponent::Awake);
  types.Update(&SceneChangeComponent::Update);
}

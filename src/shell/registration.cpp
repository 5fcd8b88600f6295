/*
 * Enters the Awake and Update methods of this folder's components in the type table, through which
 * the component system finds them.
 */
#include "shell/registration.h"

#include "core/components/type_table.h"
#include "shell/model/player.h"
#include "shell/model/resources_component.h"
#include "shell/model/scene_change_component.h"

void ZoModel::RegisterShell(TypeTable& types) {
  types.Awake(&PlayerComponent::Awake);
  types.Awake(&ABInfo::Awake);
  types.Update(&AssetsBundleLoaderAsync::Update);
  types.Update(&AssetsLoaderAsync::Update);
  types.Update(&SceneChangeComponent::Update);
}

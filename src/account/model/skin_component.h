// The player's skins, as the last answer about them had them.
#pragma once

#include "core/components/component.h"
#include "proto/common/records.h"

namespace ZoHotfix {

class SkinComponent : public Component, public HasInstance<SkinComponent> {
 public:
  void Awake();

  std::vector<UserSkinData> UserSkins;
};

}  // namespace ZoHotfix

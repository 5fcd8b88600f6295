// The looks of the player's plane: wear one that is owned, or go to where another is won.
#pragma once

#include "ui/widgets/window.h"

namespace ZoHotfix {

class Window_Skin : public AWindow {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetUserSkinResp(const Actor_GetUserSkin& answer);
  Node CardOf(int32_t skinId) const;

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Node> SkinTrans{this, "ScrollView/Viewport/Content"};
};

}  // namespace ZoHotfix

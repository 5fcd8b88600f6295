// Two windows that each sell one fixed good: the one-yuan pack and the skin pack.
#pragma once

#include "shop/windows/promotions/promotion.h"

namespace ZoHotfix {

class Window_YiYuanLiBao : public Promotion {
 private:
  void Init() override;

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> BuyButton{this, "BuyButton"};
};

// Also puts the equipped skin on the plane, whoever has asked for the skins.
class Window_Skin_1001 : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void OnGetUserSkinResp(const Actor_GetUserSkin& skins);

  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Button> BuyButton{this, "BuyButton"};
  Bound<Text> CurrentTimeText{this, "CurrentTime"};
};

}  // namespace ZoHotfix

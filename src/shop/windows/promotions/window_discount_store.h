// The packs that pearls buy once a day or once a week.
#pragma once

#include "engine/widgets/list_view.h"
#include "shop/windows/promotions/promotion.h"

namespace Tavrel::UI {

class Window_DiscountStore : public Promotion {
 public:
  void Open() override;

 private:
  void Init() override;
  void ReflushData();
  void FillRow(Node row, const Charge& pack);
  bool IsBought(const Charge& pack) const;
  void Leave();
  bool IsDaily() const { return BtnDaily->IsOn(); }

  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Toggle> BtnDaily{this, "BtnOnKeyGet/DailyGift"};
  Bound<Toggle> BtnWeek{this, "BtnOnKeyGet/WeekGift"};
};

}  // namespace Tavrel::UI

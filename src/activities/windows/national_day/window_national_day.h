// The holiday event: holiday items handed in for gold or red diamonds, and the holiday's gift
// packs, bought at the checkout. The server counts the items; this window lists and asks.
#pragma once

#include "engine/widgets/list_view.h"
#include "proto/common/records.h"
#include "proto/game/activities.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {

class Window_NationalDay : public AWindow {
 public:
  void Open() override;

 private:
  enum Tab : int32_t { Offers = 1, Packs = 2 };

  void Init() override;
  void ShowPacks();
  void ShowOffers();
  void MarkBoughtPacks();
  void OnGetNationDayData(const Actor_GetNationDayData& data);
  void OnGetNationDayReward(const Actor_GetNationDayReward& reward);
  void ShowEntries(int count);
  void OnGetItemByIndex(Node item, int index);
  void FillOffer(Node item, const NationDayData& offer);
  void FillPack(Node item, int32_t chargeId);

  Bound<ListView> scrollList{this, "ScrollView"};
  Bound<Button> BtnClose{this, "BtnClose"};
  Bound<Toggle> ToggleWordActivity{this, "Menu/WordActivity"};
  Bound<Toggle> ToggleChargeActivity{this, "Menu/ChargeActivity"};

  int32_t currentType = Offers;
  std::vector<NationDayData> NationDayDatas;
};

}  // namespace Tavrel::UI

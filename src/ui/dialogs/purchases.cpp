/*
 * Connects windows that sell goods to the pearl question and to the checkout, and closes popups in
 * favour of the next in the queue. Goods are looked up by id when the player buys, so a missing
 * one opens no dialog.
 */
#include "ui/dialogs/purchases.h"

#include "account/model/charge_component.h"
#include "activities/model/novice_component.h"
#include "ui/dialogs/confirmations.h"
#include "ui/screens/navigation.h"
#include "ui/window/open.h"

namespace ZoHotfix {

void CloseForNextPopup(AWindow& window) {
  // The window closes before the queue is asked, so the next popup does not open beneath it.
  window.Close();
  NoviceComponent::Instance()->ShowNextFirstPopup();
}

void CloseForNextPopupInLobby(AWindow& window) {
  if (IsOnScreen(ScreenViewEnum::Lobby)) {
    CloseForNextPopup(window);
  } else {
    window.Close();
  }
}

bool HasCatalogueOrTip() {
  if (ChargeComponent::Instance()->GameChargeModel) {
    return true;
  }
  ShowTips("数据拉取中，请稍后重试");
  return false;
}

bool BuyWithPearls(int64_t chargeId) {
  const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(chargeId);
  if (!good) {
    return false;
  }
  // True means that the question was put, not that the good was bought.
  ShowPearlBuyAction(good->PearlPrice(), good->name, good->ChargeId);
  return true;
}

void CheckOut(int64_t chargeId, UILayer layer) {
  if (const Optional<Charge> good = ChargeComponent::Instance()->GetChargeByGoodId(chargeId)) {
    OpenCheckOut(*good, layer);
  }
}

void OpenCheckOut(const Charge& good, UILayer layer) {
  OpenWindow(WinEnum::Win_Pay, WinMsg::ShowPayInfo, good, layer);
}

}  // namespace ZoHotfix

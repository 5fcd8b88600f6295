// How a window sells a charge good, and how a popup that the first-popup queue opened hands over
// to the next one when it closes.
#pragma once

#include <cstdint>

#include "account/model/charge_model.h"
#include "ui/window/a_window.h"

namespace ZoHotfix {

// Closes the window, and opens the next window of the first-popup queue.
void CloseForNextPopup(AWindow& window);
// The same, but away from the lobby the queue is left for later.
void CloseForNextPopupInLobby(AWindow& window);

// False, after a tip, while the server's catalogue has not arrived.
bool HasCatalogueOrTip();

// The two ways to pay. Each does nothing for a good that the catalogue lacks; the purchase says
// whether the catalogue had it, for a window that tells the player.
bool BuyWithPearls(int64_t chargeId);
void CheckOut(int64_t chargeId, UILayer layer = UILayer::Center);
// The checkout of a good already looked up.
void OpenCheckOut(const Charge& good, UILayer layer = UILayer::Center);

}  // namespace ZoHotfix

// The questions and notices that several features put to the player.
#pragma once

#include <string_view>

#include "core/namespaces.h"
#include "engine/kit/callback.h"
#include "proto/fwd.h"

namespace ZoHotfix {

// Yes exchanges `num` of the offer.
void ShowExchangeAction(const ExchangeInfo& exchangeInfo, int32_t num);

// Yes orders the good for pearls, or leads to the pearl shop when there are too few. The dialog
// stays until the server has accepted the order.
void ShowPearlBuyAction(int64_t pearl, std::string_view propname, int32_t chargeid,
                        Action yesAction = {}, Action noAction = {});

// How to reach customer service. A high VIP has a contact of their own.
void ShowServiceContacts();
void ShowGeneralServiceContacts();

}  // namespace ZoHotfix

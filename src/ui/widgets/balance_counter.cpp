/*
 * Keeps a text in step with one currency. FollowBalance adds the counter to the text's node and
 * subscribes it to that currency's key on the bus; each refresh then reads the amount from the
 * bag, not from the message.
 */
#include "ui/widgets/balance_counter.h"

#include "account/model/bag_component.h"
#include "core/bus/bus.h"
#include "core/text/format.h"
#include "ui/services/item_ids.h"

namespace ZoHotfix {
namespace {

Msg KeyOfTotal(int currency) {
  switch (currency) {
    case ItemIdType::Gold:
      return Msg::UpdateGold;
    case ItemIdType::RedJewel:
      return Msg::UpdateRedDiamond;
    // Whatever is neither gold nor red jewel follows the pearl total.
    default:
      return Msg::UpdatePearl;
  }
}

}  // namespace

void BalanceCounter::Refresh() {
  // Without a bag the text keeps what it last showed.
  if (const Ref<BagComponent> bag = BagComponent::Instance()) {
    const int64_t amount = bag->GetItemNumByItemId(currency);
    GetNode().Get<Text>()->SetText(currency == ItemIdType::Pearl ? ToText(amount)
                                                                 : WanOrYi(amount, decimals));
  }
}

Ref<BalanceCounter> FollowBalance(const Ref<Text>& text, int currency, int decimals) {
  const Ref<BalanceCounter> counter = text->GetNode().Add<BalanceCounter>(currency, decimals);
  // The user component listened first, so its record is up to date by now.
  Listen(KeyOfTotal(currency), counter.Get(), &BalanceCounter::Refresh);
  return counter;
}

}  // namespace ZoHotfix

#include "shop/model/exchange_component.h"

#include "net/hotfix/gate.h"
#include "net/hotfix/push.h"
#include "proto/common/items.h"
#include "proto/game/charge.h"

namespace ZoHotfix {

void ExchangeComponent::Awake() {
  BecomeInstance();
  ListenToPush(this, &ExchangeComponent::OnOffers);
  ListenToPush(this, &ExchangeComponent::OnAlipayBound);
}

void ExchangeComponent::GetExchangeInfo() {
  Send(Actor_ExchangeInfo{});
}

Optional<ExchangeInfo> ExchangeComponent::GetExchangeInfoById(int64_t id) const {
  return FindFirst(ExchangeInfos, &ExchangeInfo::ExchangeId, id);
}

Optional<ExchangeInfo> ExchangeComponent::GetExchangeInfoByItemId(int64_t itemId) const {
  const auto givesItem = [itemId](const ExchangeInfo& offer) {
    return offer.ItemInfo && offer.ItemInfo->ItemId == itemId;
  };
  return FindFirst(ExchangeInfos, givesItem, true);
}

void ExchangeComponent::BindAlipay(std::string name, std::string account) {
  sentName = std::move(name);
  sentAccount = std::move(account);
  Send(Actor_AlipayDataSet{.Name = sentName, .Account = sentAccount});
}

void ExchangeComponent::OnOffers(const Actor_ExchangeInfo& answer) {
  ExchangeInfos = answer.ExchangeInfos;
  AlipayName = answer.Name;
  AlipayAccount = answer.Account;
}

void ExchangeComponent::OnAlipayBound(const Actor_AlipayDataSet& answer) {
  if (answer.Error == 0) {
    AlipayName = sentName;
    AlipayAccount = sentAccount;
  }
}

}  // namespace ZoHotfix

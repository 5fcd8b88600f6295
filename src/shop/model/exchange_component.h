// The server's exchange offers, and the Alipay account that cash is paid out to.
#pragma once

#include "account/model/lookup.h"
#include "core/components/component.h"
#include "proto/common/records.h"
#include "proto/fwd.h"

namespace ZoHotfix {

class ExchangeComponent : public Component, public HasInstance<ExchangeComponent> {
 public:
  void Awake();

  // The answer comes under Msg::AllExchangeInfo.
  static void GetExchangeInfo();

  Optional<ExchangeInfo> GetExchangeInfoById(int64_t id) const;
  // The first offer that gives this item.
  Optional<ExchangeInfo> GetExchangeInfoByItemId(int64_t itemId) const;

  // The answer comes under Msg::AlipayDataSet. These very texts are bound if it has no error.
  void BindAlipay(std::string name, std::string account);
  bool IsAlipayBound() const { return !AlipayName.empty() && !AlipayAccount.empty(); }

  std::vector<ExchangeInfo> ExchangeInfos;
  std::string AlipayName;
  std::string AlipayAccount;

 private:
  void OnOffers(const Actor_ExchangeInfo& answer);
  void OnAlipayBound(const Actor_AlipayDataSet& answer);

  std::string sentName;
  std::string sentAccount;
};

}  // namespace ZoHotfix

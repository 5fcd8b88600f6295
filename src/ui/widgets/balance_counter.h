// A text that shows how much gold, red diamond or pearl the player has.
#pragma once

#include <string>

#include "core/namespaces.h"
#include "engine/widgets/text.h"

namespace ZoHotfix {

using AmountFormat = std::string (*)(int64_t);

// 9999, 1.3万, 2.0亿
std::string ShortAmount(int64_t amount);
std::string PlainAmount(int64_t amount);

// It reads the user record whenever it is shown, and follows every published total.
class BalanceCounter : public Behaviour {
 public:
  BalanceCounter(int currency, AmountFormat format) : currency(currency), format(format) {}

  // For a user record that has been replaced.
  void Refresh();

 private:
  void OnEnable() override { Refresh(); }

  int currency;
  AmountFormat format;
};

// `currency` is ItemIdType::Gold, RedJewel or Pearl.
Ref<BalanceCounter> FollowBalance(const Ref<Text>& text, int currency,
                                  AmountFormat format = ShortAmount);

}  // namespace ZoHotfix

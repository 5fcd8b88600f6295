// A text that shows how much gold, red diamond or pearl the player has.
#pragma once

#include <string>

#include "core/namespaces.h"
#include "engine/widgets/text.h"

namespace ZoHotfix {

// It reads the user record whenever it is shown, and follows every published total.
class BalanceCounter : public Behaviour {
 public:
  BalanceCounter(int currency, int decimals) : currency(currency), decimals(decimals) {}

  // For a user record that has been replaced.
  void Refresh();

 private:
  void OnEnable() override { Refresh(); }

  int currency;
  int decimals;
};

// `currency` is ItemIdType::Gold, RedJewel or Pearl. Gold and red diamonds read 9999, 1.3万 and
// 2.0亿, with `decimals` decimals; pearls read in full.
Ref<BalanceCounter> FollowBalance(const Ref<Text>& text, int currency, int decimals = 1);

}  // namespace ZoHotfix

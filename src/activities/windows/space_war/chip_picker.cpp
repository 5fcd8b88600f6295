/*
 * Offers chips sized to the player's balance in two currencies and remembers the one chosen.
 * SetBetList fills both rows and then shows the gold one; showing a row taps its first chip, so a
 * choice is in place before the player touches anything. Choose stores the currency and value that
 * Chosen returns as a stake.
 */
#include "activities/windows/space_war/chip_picker.h"

#include <array>

#include "ui/widgets/lists.h"
#include "ui/widgets/window.h"

namespace Tavrel::UI {
namespace {

using ItemIdType::Gold;
using ItemIdType::RedJewel;

struct ChipSet {
  // The highest balance this set serves, itself included.
  int64_t upToBalance;
  std::array<int64_t, 4> values;
};

constexpr ChipSet kChipSets[] = {
    {1'000'000, {1000, 2000, 5000, 10'000}},
    {5'000'000, {5000, 10'000, 30'000, 50'000}},
    {10'000'000, {10'000, 20'000, 50'000, 100'000}},
    {INT64_MAX, {20'000, 50'000, 100'000, 200'000}},
};

}  // namespace

void ChipPicker::Init() {
  RedDiamondToggleTrans->OnChange(this, &ChipPicker::ShowRow);
}

void ChipPicker::SetBetList(Stake balances) {
  FillRow(Gold, balances.gold);
  FillRow(RedJewel, balances.redDiamond);
  RedDiamondToggleTrans->SetOn(false);
  ShowRow(false);
}

Stake ChipPicker::Chosen() const {
  // The currency that was not chosen stays at 0.
  return CurrentBetType == Gold ? Stake{.gold = CurrentBetValue}
                                : Stake{.redDiamond = CurrentBetValue};
}

Node ChipPicker::RowOf(int currency) const {
  return currency == Gold ? GoldBetButtonTrans : RedDiamondBetButtonTrans;
}

void ChipPicker::FillRow(int currency, int64_t balance) {
  // Takes the first set whose limit is not below the balance: 1,000,000 gets the first set and
  // 1,000,001 the second. The sets must stay in rising order, and the INT64_MAX limit of the last
  // one guarantees a match.
  const ChipSet& set = *std::ranges::lower_bound(kChipSets, balance, {}, &ChipSet::upToBalance);
  for (size_t i = 0; i < set.values.size(); ++i) {
    const Node chip = RowOf(currency).Find(ToText(i + 1));
    chip.Find<Text>("Text")->SetText(WholeWan(set.values[i]));
    OnSilentTap(chip.Get<Button>(), &ChipPicker::Choose, currency, chip, set.values[i]);
  }
}

void ChipPicker::ShowRow(bool isRedDiamond) {
  GoldBetButtonTrans.SetActive(!isRedDiamond);
  RedDiamondBetButtonTrans.SetActive(isRedDiamond);
  // Raising the click runs the handler set by FillRow, so the rows have to be filled first.
  RowOf(isRedDiamond ? RedJewel : Gold).Find<Button>("1")->OnClick.Raise();
}

void ChipPicker::Choose(int currency, Node chip, int64_t value) {
  CurrentBetType = currency;
  CurrentBetValue = value;
  // Both rows are walked so that a mark left in the other currency is cleared too.
  for (const int row : {Gold, RedJewel}) {
    for (const Node other : NumberedChildren(RowOf(row))) {
      other.Find("Select").SetActive(other == chip);
    }
  }
}

}  // namespace Tavrel::UI

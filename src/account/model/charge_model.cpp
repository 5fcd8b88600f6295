/*
 * Turns a good's `expand` text into reward pairs, and its price in yuan into pearls.
 */
#include "account/model/charge_model.h"

#include <cmath>

#include "core/log.h"
#include "core/text/json_helper.h"
#include "ui/services/item_ids.h"

namespace ZoHotfix {
namespace {

constexpr double kPearlsPerYuan = 10;

std::optional<RewardPairs> ParsePairs(std::string_view expand) {
  // Blank text means a good without items, not an error, so Rewards can still add the gold.
  if (Trim(expand).empty()) {
    return RewardPairs();
  }
  try {
    auto pairs = JsonHelper::FromJson<RewardPairs>(expand);
    std::erase_if(pairs, [](const auto& pair) { return pair.size() != 2; });
    return pairs;
  } catch (const FormatError& error) {
    Log::Error(error.what());
    return std::nullopt;
  }
}

}  // namespace

RewardPairs Charge::Items() const {
  return ParsePairs(expand).value_or(RewardPairs());
}

RewardPairs Charge::Rewards() const {
  std::optional<RewardPairs> pairs = ParsePairs(expand);
  // Malformed text gives no rewards at all, not even the gold.
  if (pairs && gold > 0) {
    pairs->push_back({ItemIdType::Gold, gold});
  }
  return pairs.value_or(RewardPairs());
}

int64_t Charge::PearlPrice() const {
  // Rounds to the nearest pearl: 0.58 yuan is 5.8 and so costs 6.
  return Saturate<int64_t>(std::round(price * kPearlsPerYuan));
}

}  // namespace ZoHotfix

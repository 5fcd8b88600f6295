/*
 * Stores the choice as the text "1" or "0" under a key that holds the user id, so accounts on one
 * device do not share it.
 */
#include "account/model/boss_preference.h"

#include "core/text/format.h"
#include "engine/storage/preferences.h"

namespace ZoHotfix {
namespace {

std::string KeyOf(int64_t userId) {
  return Format("ShowBossSet_{0}", userId);
}

}  // namespace

bool WantsVipBosses(int64_t userId) {
  const std::string stored = Preferences::GetText(KeyOf(userId));
  // Text that is not a number parses to no value, which never equals 1.
  return stored.empty() || ParseInt(stored) == 1;
}

void SetWantsVipBosses(int64_t userId, bool wants) {
  Preferences::SetText(KeyOf(userId), wants ? "1" : "0");
}

}  // namespace ZoHotfix

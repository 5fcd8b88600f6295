// The client's clock, counted from 1970-01-01 00:00:00 UTC.
#pragma once

#include <cstdint>

#include "core/namespaces.h"

namespace ZoModel::TimeHelper {

// Both in milliseconds.
int64_t ClientNow();
int64_t Now();

int64_t ClientNowSeconds();

}  // namespace ZoModel::TimeHelper

// Instance ids, which count up from 1, and persistent ids, which carry the time.
#pragma once

#include <cstdint>

#include "core/namespaces.h"

namespace ZoModel::IdGenerater {

int64_t GenerateInstanceId();

// 16 bits of application id, 32 of the current second and 16 of a counter that wraps.
int64_t GenerateId();

// Also restarts the instance ids, from the application's own range.
void SetAppId(int64_t appId);
int32_t GetAppId(int64_t id);

}  // namespace ZoModel::IdGenerater

// Where configuration texts come from.
#pragma once

#include "core/text/json_helper.h"

namespace ZoModel::ConfigHelper {

// Both throw, with the cause nested, when the text is not there.
// The entry `key` of the stored object "Config".
std::string GetText(std::string_view key);
// The entry "GlobalProto" of the packaged template "KV".
std::string GetGlobal();

template <class T>
T ToObject(std::string_view text) {
  return JsonHelper::FromJson<T>(text);
}

}  // namespace ZoModel::ConfigHelper

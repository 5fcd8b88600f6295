// Reads what a scene object's reference collector names.
#pragma once

#include <exception>

#include "core/text/format.h"
#include "engine/scene/node.h"

// The UI framework's, so the caller includes it.
class ReferenceCollector;

namespace ZoModel::ViewObjectHelper {

template <class T, class Collector = ReferenceCollector>
auto Get(Node node, std::string_view key) {
  try {
    return node.Get<Collector>()->template Get<T>(key);
  } catch (const std::exception&) {
    std::throw_with_nested(MissingObjectError(
        Format("获取{0}的ReferenceCollector key失败, key: {1}", node.Name(), key)));
  }
}

}  // namespace ZoModel::ViewObjectHelper

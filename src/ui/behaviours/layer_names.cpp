/*
 * Translates between layer names and numbers by walking one table, so the two directions cannot
 * disagree.
 */
#include "ui/behaviours/layer_names.h"

#include <utility>

#include "engine/scene/node.h"

namespace ZoModel::LayerNames {
namespace {

using Engine::Layer;

// A layer missing from these rows is unknown to both functions. Names match exactly, so "ui" does
// not find "UI".
constexpr std::pair<std::string_view, Layer> kLayers[] = {
    {DEFAULT, Layer::Default}, {UI, Layer::UI},         {UNIT, Layer::Unit},
    {MAP, Layer::Map},         {HIDDEN, Layer::Hidden}, {BACKGROUND, Layer::Background},
};

}  // namespace

int GetLayerInt(std::string_view name) {
  for (const auto& [known, layer] : kLayers) {
    if (known == name) {
      return static_cast<int>(layer);
    }
  }
  return -1;
}

std::string_view GetLayerStr(int number) {
  for (const auto& [name, layer] : kLayers) {
    if (static_cast<int>(layer) == number) {
      return name;
    }
  }
  return {};
}

}  // namespace ZoModel::LayerNames

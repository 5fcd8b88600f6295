// The scene's layers by name and by number.
#pragma once

#include <string_view>

namespace ZoModel::LayerNames {

inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view UNIT = "Unit";
inline constexpr std::string_view MAP = "Map";
inline constexpr std::string_view DEFAULT = "Default";
inline constexpr std::string_view HIDDEN = "Hidden";
inline constexpr std::string_view BACKGROUND = "Background";

// The value of the Engine::Layer, or -1 when none has that name.
int GetLayerInt(std::string_view name);
// Empty when no layer has that number.
std::string_view GetLayerStr(int number);

}  // namespace ZoModel::LayerNames

// Where the host's WeChat share calls send a picture or a link.
#pragma once

namespace ZoModel::WxShareSceneType {

inline constexpr int Friend = 1;
inline constexpr int Circle = 2;

}  // namespace ZoModel::WxShareSceneType

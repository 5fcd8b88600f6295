// The ids of the events that EventSystem::Run raises.
#pragma once

#include <string_view>

#include "core/namespaces.h"

namespace ZoModel::EventIdType {

inline constexpr std::string_view RecvHotfixMessage = "RecvHotfixMessage";
inline constexpr std::string_view BehaviorTreeRunTreeEvent = "BehaviorTreeRunTreeEvent";
inline constexpr std::string_view BehaviorTreeOpenEditor = "BehaviorTreeOpenEditor";
inline constexpr std::string_view BehaviorTreeClickNode = "BehaviorTreeClickNode";
inline constexpr std::string_view BehaviorTreeAfterChangeNodeType =
    "BehaviorTreeAfterChangeNodeType";
inline constexpr std::string_view BehaviorTreeCreateNode = "BehaviorTreeCreateNode";
inline constexpr std::string_view BehaviorTreePropertyDesignerNewCreateClick =
    "BehaviorTreePropertyDesignerNewCreateClick";
inline constexpr std::string_view BehaviorTreeMouseInNode = "BehaviorTreeMouseInNode";
inline constexpr std::string_view BehaviorTreeConnectState = "BehaviorTreeConnectState";
inline constexpr std::string_view BehaviorTreeReplaceClick = "BehaviorTreeReplaceClick";
inline constexpr std::string_view BehaviorTreeRightDesignerDrag = "BehaviorTreeRightDesignerDrag";
inline constexpr std::string_view SessionRecvMessage = "SessionRecvMessage";
inline constexpr std::string_view NumbericChange = "NumbericChange";
inline constexpr std::string_view MessageDeserializeFinish = "MessageDeserializeFinish";
inline constexpr std::string_view SceneChange = "SceneChange";
inline constexpr std::string_view FrameUpdate = "FrameUpdate";
inline constexpr std::string_view LoadingBegin = "LoadingBegin";
inline constexpr std::string_view LoadingFinish = "LoadingFinish";
inline constexpr std::string_view TestHotfixSubscribMonoEvent = "TestHotfixSubscribMonoEvent";
inline constexpr std::string_view MaxModelEvent = "MaxModelEvent";
inline constexpr std::string_view BatteryLoadAll = "BatteryLoadAll";
inline constexpr std::string_view BatteryInBattle = "BatteryInBattle";
inline constexpr std::string_view BatteryUnLock = "BatteryUnLock";
inline constexpr std::string_view CannonMultipleLoadAll = "CannonMultipleLoadAll";
inline constexpr std::string_view CannonMultipleEquip = "CannonMultipleEquip";
inline constexpr std::string_view CannonMultipleUnLock = "CannonMultipleUnLock";

}  // namespace ZoModel::EventIdType

namespace ZoHotfix::EventIdType {

inline constexpr std::string_view InitSceneStart = "InitSceneStart";
inline constexpr std::string_view LoginFinish = "LoginFinish";
inline constexpr std::string_view EnterMapFinish = "EnterMapFinish";
inline constexpr std::string_view BatteryLoadAll = "BatteryLoadAll";
inline constexpr std::string_view BatteryInBattle = "BatteryInBattle";
inline constexpr std::string_view BatteryUnLock = "BatteryUnLock";
inline constexpr std::string_view CannonMultipleUnLock = "CannonMultipleUnLock";
inline constexpr std::string_view CannonLoadAll = "CannonLoadAll";
inline constexpr std::string_view CannonMultipleEquip = "CannonMultipleEquip";

}  // namespace ZoHotfix::EventIdType

namespace Tavrel {
namespace EventIdType = ZoHotfix::EventIdType;
}

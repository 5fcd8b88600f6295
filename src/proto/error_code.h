// The numbers in a response's Error and in a closed connection's.
#pragma once

#include <cstdint>

namespace ZoModel::ErrorCode {

inline constexpr int32_t ERR_Success = 0;

// Failures of the framework and the transport. A socket's own error numbers lie in this range too.
inline constexpr int32_t ERR_SignError = 10000;
inline constexpr int32_t ERR_MyErrorCode = 100000;
inline constexpr int32_t ERR_NotFoundActor = 100002;
inline constexpr int32_t ERR_ActorNoMailBoxComponent = 100003;
inline constexpr int32_t ERR_ActorRemove = 100004;
inline constexpr int32_t ERR_PacketParserError = 100005;
inline constexpr int32_t ERR_ConnectGateKeyError = 100006;
inline constexpr int32_t ERR_RpcFail = 102001;
inline constexpr int32_t ERR_ReloadFail = 102003;
inline constexpr int32_t ERR_ActorLocationNotFound = 102004;
inline constexpr int32_t ERR_KcpCantConnect = 102005;
inline constexpr int32_t ERR_KcpChannelTimeout = 102006;
inline constexpr int32_t ERR_KcpRemoteDisconnect = 102007;
inline constexpr int32_t ERR_PeerDisconnect = 102008;
inline constexpr int32_t ERR_SocketCantSend = 102009;
inline constexpr int32_t ERR_SocketError = 102010;
inline constexpr int32_t ERR_KcpWaitSendSizeTooLarge = 102011;
inline constexpr int32_t ERR_WebsocketPeerReset = 103001;
inline constexpr int32_t ERR_WebsocketMessageTooBig = 103002;
inline constexpr int32_t ERR_WebsocketError = 103003;
inline constexpr int32_t ERR_WebsocketConnectError = 103004;
inline constexpr int32_t ERR_WebsocketSendError = 103005;
inline constexpr int32_t ERR_WebsocketRecvError = 103006;
inline constexpr int32_t ERR_Exception = 200000;

// Results that the player is told about.
inline constexpr int32_t ERR_AccountOrPasswordError = 200102;
inline constexpr int32_t ERR_LoginGather = 200201;
inline constexpr int32_t ERR_GetLoginKey = 200202;
inline constexpr int32_t ERR_KickOutPlayer = 200203;
inline constexpr int32_t ERR_GetUserInfo = 200204;
inline constexpr int32_t ERR_StartMatch = 200205;
inline constexpr int32_t ERR_GetLobbyMapInfo = 200206;
inline constexpr int32_t ERR_WechatLoginTokenIsExpired = 200207;
inline constexpr int32_t ERR_UserGoldLessError = 210003;
inline constexpr int32_t ERR_AccountAlreadyRegisted = 300001;
inline constexpr int32_t ERR_RepeatedAccountExist = 300002;
inline constexpr int32_t ERR_UserNotOnline = 300003;
inline constexpr int32_t ERR_Actor_AttackMonsterIsNull = 300100;
inline constexpr int32_t ERR_Actor_AttackMonsterGoldIsNotEnough = 300101;
inline constexpr int32_t ERR_Actor_AttackMonsterIsTimeOff = 300102;
inline constexpr int32_t ERR__AttackMonster = 300200;
inline constexpr int32_t ERR_Actor_BatteryUnLock_Handler = 400100;
inline constexpr int32_t ERR_Actor_BatteryEquip_Handler = 400100;
inline constexpr int32_t StoreIsNull = 500100;
inline constexpr int32_t ERR_RedDiamondNotEnough = 500101;
inline constexpr int32_t ERR_RoleMaximumLimitReached = 500102;
inline constexpr int32_t ERR_GameMaximumLimitReached = 500103;
inline constexpr int32_t ERR_Actor_BagInfo_Handler = 500200;
inline constexpr int32_t ERR_Actor_ExchangeInfo_Handler = 500201;
inline constexpr int32_t TaskIsFinished = 600100;
inline constexpr int32_t TaskCanNotFinish = 600101;
inline constexpr int32_t TaskLivenessIsGet = 600102;
inline constexpr int32_t TaskLivenessCanNotGet = 600103;
inline constexpr int32_t TaskHasNoCanFinished = 600104;
inline constexpr int32_t ERR_ItemIsNotEnough = 700100;
inline constexpr int32_t ERR_SignCannotGet = 800100;

// Whether a response with this error fails its call instead of being returned by it.
constexpr bool IsRpcNeedThrowException(int32_t error) {
  return error != ERR_Success && error <= ERR_Exception;
}

}  // namespace ZoModel::ErrorCode

namespace ZoHotfix::ErrorCodeHotfix {

using ZoModel::ErrorCode::ERR_RedDiamondNotEnough;

}  // namespace ZoHotfix::ErrorCodeHotfix

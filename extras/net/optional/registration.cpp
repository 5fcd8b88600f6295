/*
 * Adds the factories of two transports to a type table as rows, and separately the Awake handlers
 * of three connection managers. Neither function needs the other to have run.
 */
#include "net/optional/registration.h"

#include "core/components/type_table.h"
#include "net/optional/connection_managers.h"
#include "net/optional/kcp/kcp_service.h"
#include "net/optional/websocket/websocket_service.h"

void ZoModel::RegisterOptionalTransports(TypeTable& types) {
  types.Add(TransportRow{NetworkProtocol::KCP, &KService::Create});
  types.Add(TransportRow{NetworkProtocol::WebSocket, &WService::Create});
}

void ZoHotfix::RegisterConnectionManagers(TypeTable& types) {
  types.Awake(&KCPStateManage::Awake);
  types.Awake(&KCPLocalizationDispose::Awake);
  types.Awake(&KCPUseManage::Awake);
}

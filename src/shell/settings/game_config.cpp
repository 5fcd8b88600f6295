/*
 * Takes the file server's address from LocalSettings at construction, so those must be loaded
 * before a record is made.
 */
#include "shell/settings/game_config.h"

#include "core/kw_debug.h"
#include "shell/settings/local_settings.h"

namespace KwFramework {

GameConfig::GameConfig() : FileServerUrl(LocalSettings::Get().DefaultFileServerUrl) {}

std::string GameConfig::ServerAddress() const {
  std::string address = ServerAddreesIP + ":" + ServerAddreesPort;
  KwDebug::LogError("服务器地址：" + address);
  return address;
}

}  // namespace KwFramework

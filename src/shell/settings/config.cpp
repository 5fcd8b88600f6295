/*
 * Keeps the record in force: defaults at first, the local text's on waking, the server's once
 * downloaded. Each replaces Data whole, and a failed download leaves the earlier record standing.
 */
#include "shell/settings/config.h"

#include "core/kw_debug.h"
#include "core/text/json_helper.h"
#include "engine/console.h"
#include "engine/web/web.h"
#include "shell/files/path.h"
#include "shell/ienumerator_tool.h"
#include "shell/kw_application.h"

namespace KwFramework {

Ref<const GameConfig> Config::Current() {
  const Ref<Config> config = Inst();
  return config ? config->Data : MakeRef<GameConfig>();
}

void Config::UseServerConfig(Action callback) {
  IEnumeratorTool::StartRoutine(Download(std::move(callback)));
}

void Config::SetNewConfig(const Ref<const GameConfig>& record) {
  if (record) {
    Data = record;
  }
}

void Config::OnWake() {
  BecomeInstance();
  if (!localConfig.empty()) {
    // Guarded, so that unreadable local text does not keep the download below from starting.
    Guarded([this] { SetNewConfig(JsonHelper::FromJson<Ref<GameConfig>>(localConfig)); });
  }
  UseServerConfig();
}

Routine Config::Download(Action callback) {
  // Built from the record in force now, which is why OnWake applies the local one first.
  const std::string url =
      IPath::Combine(Data->FileServerUrl, KwApplication::GetPlatformPath(), "GameConfig.json");
  Console::Info(url);
  const WebResponse answer = co_await Web::Get(url);
  if (!answer.Succeeded()) {
    KwDebug::LogError("Game配置无法更新,使用本地");
  } else if (!answer.body.empty()) {
    SetNewConfig(JsonHelper::FromJson<Ref<GameConfig>>(answer.body));
    KwDebug::Log("使用服务器配置:\n" + answer.body);
  }
  callback();
}

}  // namespace KwFramework

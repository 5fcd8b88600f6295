#include "shell/launcher/script_loder.h"

#include "core/errors.h"
#include "core/kw_debug.h"
#include "engine/kit/global.h"

namespace KwFramework::ScriptLoder {

namespace {

struct BuiltInCode {
  Bridge bridge;
};

}  // namespace

void SetBuiltInBridge(Bridge bridge) {
  Global<BuiltInCode>().bridge = std::move(bridge);
}

void Load(const std::string& codeRoot, HotfixCodeRunMode /*mode*/) {
  if (!codeRoot.empty()) {
    throw NotSupportedError("此版本只能运行内置代码,CodeRoot 应为 0");
  }
  KwDebug::Log("内置code模式!");
  Global<BuiltInCode>().bridge(false, false);
}

}  // namespace KwFramework::ScriptLoder

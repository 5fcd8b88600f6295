#include "shell/launcher/script_loder.h"

#include "core/errors.h"
#include "core/kw_debug.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "shell/code/code_module.h"
#include "shell/code/code_signature.h"
#include "shell/files/file_helper.h"
#include "shell/files/path.h"
#include "shell/ienumerator_tool.h"
#include "shell/kw_application.h"

namespace KwFramework::ScriptLoder {

namespace {

using OnFailure = Callback<const std::string&>;

std::string CodeFileBelow(const std::string& root) {
  return IPath::Combine(root, KwApplication::GetPlatformPath()).append(DLLPATH);
}

void CopyPackagedCode(const std::string& target) {
  const std::string source = CodeFileBelow(Folders::Packaged());
  try {
    const std::string code = FileHelper::ReadAllBytes(source);
    // The code comes last, as its presence is what says that the copy has been made.
    if (const auto signature = ReadFile(source + CodeSignature::kSuffix)) {
      FileHelper::WriteAllBytes(target + CodeSignature::kSuffix, *signature);
    }
    FileHelper::WriteAllBytes(target, code);
    KwDebug::Log("拷贝dll成功:" + target);
  } catch (const std::exception& error) {
    KwDebug::Log(Format("{0}\n 拷贝dll失败:{1}", error.what(), source));
  }
}

void StartCodeFile(HotfixCodeRunMode mode) {
  const std::string path = CodeFileBelow(Folders::Writable());
  if (!FileHelper::Exists(path)) {
    CopyPackagedCode(path);
  }
  if (mode != HotfixCodeRunMode::ByScriptVm && mode != HotfixCodeRunMode::ByReflection) {
    KwDebug::Log("Dll路径:内置", "red");
    throw NotSupportedError("CodeRunMode 设置无效");
  }
  KwDebug::Log("Dll路径:" + path, "red");
  if (mode == HotfixCodeRunMode::ByScriptVm) {
    Global<Program>().startScript(path);
  } else {
    CodeModule::Load(CodeSignature::ReadSigned(path));
    KwDebug::Log("代码加载成功,开始执行Start");
    CodeModule::Start(Global<Program>().startBridge);
  }
}

void StartBuiltInCode() {
  KwDebug::Log("内置code模式!");
  Global<Program>().startBridge(false, false);
}

void Attempt(const auto& start, const OnFailure& onFailure) try {
  start();
} catch (const std::exception& error) {
  Console::Exception(error);
  // What follows the first line, such as a script's stack, is for the log alone.
  const std::string reason = error.what();
  onFailure(reason.substr(0, reason.find('\n')));
}

Routine LoadCodeFile(HotfixCodeRunMode mode, OnFailure onFailure) {
  Attempt([mode] { StartCodeFile(mode); }, onFailure);
  co_return;
}

}  // namespace

void SetProgram(Program program) {
  Global<Program>() = std::move(program);
}

void Load(const std::string& codeRoot, HotfixCodeRunMode mode, OnFailure onFailure) {
  if (codeRoot.empty()) {
    Attempt(StartBuiltInCode, onFailure);
  } else {
    IEnumeratorTool::StartRoutine(LoadCodeFile(mode, std::move(onFailure)));
  }
}

}  // namespace KwFramework::ScriptLoder

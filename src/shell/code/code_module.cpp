#include "shell/code/code_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <system_error>

#include "core/errors.h"
#include "engine/console.h"
#include "engine/kit/global.h"
#include "shell/code/module_entry.h"

namespace KwFramework::CodeModule {

namespace {

struct Module {
  Module() = default;
  Module(const Module&) = delete;
  ~Module() {
    if (library) {
      dlclose(library);
    }
    if (memoryFile >= 0) {
      close(memoryFile);
    }
  }

  // Kept open, as the loader knows the library by this descriptor's path.
  int memoryFile = -1;
  void* library = nullptr;
  decltype(&KwLauncherBridge_Start) entry = nullptr;
  Callback<bool, bool> bridge;
  std::exception_ptr failure;
};

void Check(bool succeeded) {
  if (!succeeded) {
    throw std::system_error(errno, std::generic_category(), "代码模块无法载入内存");
  }
}

void FillAndSeal(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    Check(written > 0);
    bytes.remove_prefix(written);
  }
  Check(fcntl(file, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0);
}

// No exception may pass through the module's frames.
bool StartBridge(bool isScriptVm, bool isReflection) try {
  Global<Module>().bridge(isScriptVm, isReflection);
  return true;
} catch (...) {
  Global<Module>().failure = std::current_exception();
  return false;
}

}  // namespace

void Load(std::string_view bytes) {
  auto& module = Global<Module>();
  if (module.memoryFile >= 0) {
    throw InvalidOperationError("a code module has been loaded already");
  }
  module.memoryFile = memfd_create("hotfix", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  Check(module.memoryFile >= 0);
  FillAndSeal(module.memoryFile, bytes);

  const std::string path = "/proc/self/fd/" + std::to_string(module.memoryFile);
  module.library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module.library) {
    throw std::runtime_error(std::string("代码模块无法加载: ") + dlerror());
  }
  module.entry =
      reinterpret_cast<decltype(module.entry)>(dlsym(module.library, "KwLauncherBridge_Start"));
  if (!module.entry) {
    throw std::runtime_error("代码模块缺少入口 KwLauncherBridge_Start");
  }
}

void Start(const Callback<bool, bool>& bridge) {
  static constexpr TavrelHost kHost{[](const char* text) { Console::Info(text); }, &StartBridge};
  auto& module = Global<Module>();
  module.bridge = bridge;
  module.entry(&kHost, false, true);
  if (module.failure) {
    std::rethrow_exception(module.failure);
  }
}

}  // namespace KwFramework::CodeModule

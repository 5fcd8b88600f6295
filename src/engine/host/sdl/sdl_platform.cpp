#include <SDL.h>

#include <stdexcept>

#include "engine/host/host.h"
#include "engine/host/platform.h"
#include "engine/host/spawn.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

struct System {
  RuntimePlatform platform = RuntimePlatform::Desktop;
  std::string copied;
  std::string opened;
};

bool HasWindow() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

RuntimePlatform CurrentPlatform() {
  return Global<System>().platform;
}

void SetCurrentPlatform(RuntimePlatform platform) {
  Global<System>().platform = platform;
}

void CopyToClipboard(std::string_view text) {
  Global<System>().copied = text;
  if (HasWindow()) {
    SDL_SetClipboardText(LastCopiedText().c_str());
  }
}

void OpenAddress(std::string_view address) {
  // Addresses come from servers, and the system would open a local file or program just as well.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    throw std::invalid_argument("not a web address");
  }
  Global<System>().opened = address;
  if (const Ref<HostActivity> host = Host::Current(); host && host->ShowPage(address)) {
    return;
  }
  // The system's opener, started as SDL would start it but with the signals unblocked, which
  // the game's thread blocks for the thread that takes them.
  if (HasWindow()) {
    SpawnAndForget({"xdg-open", LastOpenedAddress()});
  }
}

const std::string& LastCopiedText() {
  return Global<System>().copied;
}

const std::string& LastOpenedAddress() {
  return Global<System>().opened;
}

}  // namespace Engine

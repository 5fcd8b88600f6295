#include "engine/audio/audio.h"

#include <future>
#include <memory>
#include <utility>

#include "engine/audio/null/silent_device.h"
#include "engine/audio/sdl/mixer_device.h"
#include "engine/background/background.h"
#include "engine/console.h"
#include "engine/frame.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

struct Opening {
  std::unique_ptr<AudioDevice> device;
  std::string whySilent;
};

Opening Open() {
  Opening opening;
  opening.device = OpenMixerDevice(opening.whySilent);
  return opening;
}

// Shared, as the search's result is handed over through a shared state.
using Found = std::shared_ptr<Opening>;

Pending<Found> OpenNow() {
  std::promise<Found> now;
  now.set_value(std::make_shared<Opening>(Open()));
  return Pending<Found>(now.get_future().share());
}

struct Devices {
  // Takes the device that the search found, once it is over or when `waits`.
  void TakeFound(bool waits) {
    if (!searching.IsValid() || (!waits && !searching.IsReady())) {
      return;
    }
    Opening found = std::move(*searching.Get());
    searching = {};
    opened = std::move(found.device);
    if (!opened) {
      Console::Warning(found.whySilent);
      if (whenSilent) {
        Guarded(whenSilent);
      }
    }
  }

  SilentDevice silent;
  std::unique_ptr<AudioDevice> opened;
  // Teardown waits for the search as long as for every job of the background's.
  Pending<Found> searching;
  Action whenSilent;
  // There is one search a run.
  bool hasSearched = false;
};

}  // namespace

AudioDevice& AudioDevice::Current() {
  Devices& devices = Global<Devices>();
  devices.TakeFound(false);
  return devices.opened ? *devices.opened : devices.silent;
}

bool Audio::OpenDevice() {
  Devices& devices = Global<Devices>();
  if (!std::exchange(devices.hasSearched, true)) {
    devices.searching = OpenNow();
  }
  devices.TakeFound(true);
  return devices.opened != nullptr;
}

void Audio::OpenDeviceAside(Action whenSilent) {
  Devices& devices = Global<Devices>();
  if (std::exchange(devices.hasSearched, true)) {
    return;
  }
  devices.whenSilent = std::move(whenSilent);
  devices.searching = Background::Run([](std::stop_token) {
    Found found = std::make_shared<Opening>(Open());
    EndMixerThread();
    return found;
  });
  if (!devices.searching.IsValid()) {
    // Without another thread, the search happens now.
    devices.searching = OpenNow();
  }
  EveryFrame(FramePhase::Audio, [] { Global<Devices>().TakeFound(false); });
}

bool Audio::EndSearch(std::chrono::milliseconds patience) {
  Devices& devices = Global<Devices>();
  if (devices.searching.IsValid() && !devices.searching.WaitFor(patience)) {
    return false;
  }
  devices.TakeFound(true);
  return true;
}

std::vector<Audio::PlayedSound> Audio::PlayedSilently() {
  const auto& played = Global<Devices>().silent.History();
  return {played.begin(), played.end()};
}

}  // namespace Engine

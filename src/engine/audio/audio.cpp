#include "engine/audio/audio.h"

#include <chrono>
#include <future>
#include <system_error>
#include <utility>

#include "engine/audio/null/silent_device.h"
#include "engine/audio/sdl/mixer_device.h"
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

std::future<Opening> OpenNow() {
  std::promise<Opening> now;
  now.set_value(Open());
  return now.get_future();
}

struct Devices {
  // Takes the device that the search found, once it is over or when `waits`.
  void TakeFound(bool waits) {
    if (!searching.valid() ||
        (!waits && searching.wait_for(std::chrono::seconds(0)) != std::future_status::ready)) {
      return;
    }
    Opening found = searching.get();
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
  // Like every future of std::async, it waits for the search when it goes at teardown.
  std::future<Opening> searching;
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
  try {
    devices.searching = std::async(std::launch::async, [] {
      Opening opening = Open();
      EndMixerThread();
      return opening;
    });
  } catch (const std::system_error&) {
    // Without another thread, the search happens now.
    devices.searching = OpenNow();
  }
  EveryFrame(FramePhase::Audio, [] { Global<Devices>().TakeFound(false); });
}

std::vector<Audio::PlayedSound> Audio::PlayedSilently() {
  const auto& played = Global<Devices>().silent.History();
  return {played.begin(), played.end()};
}

}  // namespace Engine

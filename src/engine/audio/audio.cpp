#include "engine/audio/audio.h"

#include "engine/audio/null/silent_device.h"
#include "engine/audio/sdl/mixer_device.h"
#include "engine/kit/global.h"

namespace Engine {
namespace {

struct Devices {
  SilentDevice silent;
  std::unique_ptr<AudioDevice> opened;
};

}  // namespace

AudioDevice& AudioDevice::Current() {
  Devices& devices = Global<Devices>();
  return devices.opened ? *devices.opened : devices.silent;
}

bool Audio::OpenDevice() {
  auto& opened = Global<Devices>().opened;
  if (!opened) {
    opened = OpenMixerDevice();
  }
  return opened != nullptr;
}

std::vector<Audio::PlayedSound> Audio::PlayedSilently() {
  const auto& played = Global<Devices>().silent.History();
  return {played.begin(), played.end()};
}

}  // namespace Engine

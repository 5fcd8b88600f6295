/*
 * Turns a number of pixels into the camera's orthographic size, which is half the height of the
 * view in world units.
 */
#include "ui/behaviours/scale_camera.h"

#include "core/text/format.h"
#include "engine/console.h"
#include "engine/draw/screen.h"

using namespace Engine;

namespace {

constexpr ScaleCamera::Resolution kScreen{Screen::kWidth, Screen::kHeight};

}  // namespace

void ScaleCamera::OnWake() {
  newRes = kScreen;
  Console::Info(ZoModel::Format("Current res: {0}x{1}", newRes.width, newRes.height));
}

void ScaleCamera::OnFrame() {
  FitTo(kScreen);
}

void ScaleCamera::FitTo(Resolution screen) {
  if (screen == newRes || screen.width <= 0) {
    return;
  }
  // With 960 pixels across a 1280x720 screen, landscape gives 540 pixels of height and a size of
  // 2.7; portrait gives 4.8.
  const double newHeight =
      landscape ? std::nearbyint(static_cast<double>(targetSize) / screen.width * screen.height)
                : targetSize;
  Camera::Get().SetOrthographicSize(static_cast<float>(newHeight / pixelsToUnits / 2));
  newRes = screen;
}

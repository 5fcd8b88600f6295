/*
 * Turns the scene into a bitmap, PNG bytes or a file, each built on the one before; a capture
 * function in global state can replace the software rasteriser.
 */
#include "engine/draw/screenshot.h"

#include <fstream>

#include "engine/draw/image_file.h"
#include "engine/draw/painter.h"
#include "engine/draw/software/rasteriser.h"
#include "engine/kit/global.h"

namespace Engine {

namespace {

struct ScreenCapture {
  std::function<Bitmap()> capture;
};

}  // namespace

Bitmap CaptureScreen() {
  if (const auto& capture = Global<ScreenCapture>().capture) {
    return capture();
  }
  return Rasterise(Painter().PaintScene());
}

void SetScreenCapture(std::function<Bitmap()> capture) {
  Global<ScreenCapture>().capture = std::move(capture);
}

std::string ScreenshotPng() {
  return ImageFile::EncodePng(CaptureScreen());
}

void SaveScreenshot(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  // A file that did not open fails here too, and the flush brings out write errors that the
  // destructor would swallow.
  if (!(file << ScreenshotPng() << std::flush)) {
    throw std::runtime_error("Cannot write " + path.string());
  }
}

}  // namespace Engine

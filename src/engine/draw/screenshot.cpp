#include "engine/draw/screenshot.h"

#include <fstream>

#include "engine/draw/image_file.h"
#include "engine/draw/painter.h"
#include "engine/draw/software/rasteriser.h"

namespace Engine {

Bitmap CaptureScreen() {
  return Rasterise(Painter().PaintScene());
}

std::string ScreenshotPng() {
  return ImageFile::EncodePng(CaptureScreen());
}

void SaveScreenshot(const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary);
  if (!(file << ScreenshotPng() << std::flush)) {
    throw std::runtime_error("Cannot write " + path.string());
  }
}

}  // namespace Engine

// The scene as it stands, drawn without a display.
#pragma once

#include <filesystem>
#include <string>

#include "engine/draw/bitmap.h"

namespace Engine {

Bitmap CaptureScreen();

// The bytes of a PNG file.
std::string ScreenshotPng();

// Throws when the file cannot be written.
void SaveScreenshot(const std::filesystem::path& path);

}  // namespace Engine

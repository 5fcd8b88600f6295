// The scene as it stands, drawn without a display.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/draw/bitmap.h"

namespace Engine {

Bitmap CaptureScreen();

// Puts another way of drawing the screen in place of drawing it in memory: a window that draws
// with a graphics card, whose textures keep no pixels, reads the screen back from the card. None
// brings the first way back.
void SetScreenCapture(std::function<Bitmap()> capture);

// The bytes of a PNG file.
std::string ScreenshotPng();

// Throws when the file cannot be written.
void SaveScreenshot(const std::filesystem::path& path);

}  // namespace Engine

// Reads a window's template and decodes the pictures it shows ahead of the frame that opens it, in
// frames where the game waits or idles, a few milliseconds a frame. What it decodes stays in the
// resource cache, which the window then takes it from, so nothing is decoded twice.
#pragma once

#include <span>

#include "ui/window/ids.h"

namespace KwFramework::Quelm {

// Which pictures of a template. The large ones, such as a background, take long to decode; the
// others are quick enough in the frame that shows them, and left for it keep the cache smaller
// for a window that may never open.
enum class Pictures { All, Large };

// Queues the windows that are not loaded yet, after those already queued, and from the next frame
// on preloads a frame's share while `shown` is open.
void PreloadWhileOpen(WinEnum shown, std::span<const WinEnum> ids, Pictures which = Pictures::All);

// Gives back what was decoded with Pictures::Large for those of the windows that have not been
// loaded meanwhile, and lets a later PreloadWhileOpen decode it again.
void ForgetUnopened(std::span<const WinEnum> ids);

// The window has opened: what was decoded ahead for it is from now on given back as any other
// picture that it shows is, once it no longer shows it.
void StopKeeping(WinEnum opened);

// Queues them before the window manager is up, as a launch waits: the caller runs the frames.
void QueuePreload(std::span<const WinEnum> ids);
// Steps until a frame's share is spent. False once nothing is left.
bool PreloadAFrame();
// Reads one queued template, or decodes one picture of one. False once nothing is left.
bool PreloadStep();

}  // namespace KwFramework::Quelm

// The screens of the game, and going from one to another.
#pragma once

#include "core/namespaces.h"
#include "engine/kit/signal.h"

namespace Game {
enum class ScreenViewEnum { Login, Lobby, Map, Demo1, Demo2, Demo3, Demo4 };
}

namespace ZoHotfix {

using ::Game::ScreenViewEnum;

// On the main layer.
void NavigateTo(ScreenViewEnum screen);
bool IsOnScreen(ScreenViewEnum screen);
// With the next screen, before it begins and while the old one is still current.
Signal<ScreenViewEnum>& OnScreenChanging();

}  // namespace ZoHotfix

// The screens of the game, and going from one to another.
#pragma once

#include "core/namespaces.h"

namespace Game {
enum class ScreenViewEnum { Login, Lobby, Map, Demo1, Demo2, Demo3, Demo4 };
}

namespace ZoHotfix {

using ::Game::ScreenViewEnum;

// On the main layer.
void NavigateTo(ScreenViewEnum screen);
bool IsOnScreen(ScreenViewEnum screen);

}  // namespace ZoHotfix

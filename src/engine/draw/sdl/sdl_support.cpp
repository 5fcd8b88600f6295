/*
 * Frees each kind of SDL object with its matching call, and turns SDL's last error into an
 * exception.
 */
#include "engine/draw/sdl/sdl_support.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Engine::Sdl {

void Release::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}

void Release::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

void Release::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

void Release::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}

void Fail(std::string_view task) {
  // SDL keeps just its latest message, so call this before another SDL call can replace it.
  throw std::runtime_error("Cannot " + std::string(task) + ": " + SDL_GetError());
}

}  // namespace Engine::Sdl

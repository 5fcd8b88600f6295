// Ownership of SDL's objects and its errors as exceptions, without including SDL.
#pragma once

#include <memory>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine::Sdl {

struct Release {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

// Throws "Cannot <task>: <SDL's reason>".
[[noreturn]] void Fail(std::string_view task);

// Takes over what SDL has just made, or fails if that is null.
template <class T>
Owned<T> Own(T* made, std::string_view task) {
  if (!made) {
    Fail(task);
  }
  return Owned<T>(made);
}

}  // namespace Engine::Sdl

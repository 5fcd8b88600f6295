// The yardstick of the desktop benchmark: a bare SDL program that draws recorded frames of a battle
// straight into its window and presents them, one a refresh, as little as a game could do to show
// them. It uses SDL alone, not the engine. The frames are those that the desktop program recorded
// in a span of the very battle that is held against it (engine/window/draw_record.h).
//
//   desktop-replay RECORD WIDTH HEIGHT [FIRST COUNT]
//
// With FIRST and COUNT it loops through those frames of the record alone. It runs until SIGTERM or
// SIGINT. With TAVREL_FRAME_REPORT naming a file, it adds a line to it every second, as the game
// does: the monotonic clock's seconds and the frames shown so far. Where SDL finds a sound device
// (SDL_AUDIODRIVER as the game has it), it keeps one open, playing silence, as a game does.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/window/draw_record.h"
#include "engine/window/frame_report.h"

namespace {

using namespace Engine::DrawRecord;
using Clock = std::chrono::steady_clock;

constexpr int kUsualRefreshRate = 60;
// As the game opens its device.
constexpr int kSoundRate = 44100;
constexpr Uint16 kSoundSamples = 1024;
constexpr std::array kQuadIndices{0, 1, 2, 0, 2, 3};

volatile std::sig_atomic_t isQuitRequested = 0;

struct Frame {
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
};

struct Record {
  uint32_t screenWidth = 0;
  uint32_t screenHeight = 0;
  struct Picture {
    uint32_t width;
    uint32_t height;
    std::vector<uint8_t> pixels;
  };
  std::vector<Picture> textures;
  std::vector<Frame> frames;
};

class Reader {
 public:
  explicit Reader(const char* path) : file(path, std::ios::binary) {
    if (!file) {
      throw std::runtime_error(std::string("cannot read ") + path);
    }
  }

  template <class T>
  void Read(T* into, size_t count = 1) {
    file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(sizeof(T) * count));
    if (!file) {
      throw std::runtime_error("the record ends early");
    }
  }

  uint32_t Number() {
    uint32_t value = 0;
    Read(&value);
    return value;
  }

 private:
  std::ifstream file;
};

Record Load(const char* path) {
  Reader reader(path);
  char magic[sizeof kMagic];
  reader.Read(magic, sizeof magic);
  if (std::memcmp(magic, kMagic, sizeof magic) != 0) {
    throw std::runtime_error("not a draw record");
  }
  Record record;
  record.screenWidth = reader.Number();
  record.screenHeight = reader.Number();
  record.frames.resize(reader.Number());
  for (Frame& frame : record.frames) {
    frame.vertices.resize(size_t{reader.Number()} * 4);
    reader.Read(frame.vertices.data(), frame.vertices.size());
    frame.batches.resize(reader.Number());
    reader.Read(frame.batches.data(), frame.batches.size());
  }
  record.textures.resize(reader.Number());
  for (Record::Picture& texture : record.textures) {
    texture.width = reader.Number();
    texture.height = reader.Number();
    texture.pixels.resize(size_t{texture.width} * texture.height * 4);
    reader.Read(texture.pixels.data(), texture.pixels.size());
  }
  return record;
}

// The largest centred rectangle of the screen's shape, as the game letterboxes it.
SDL_FRect Letterbox(const Record& record, int width, int height) {
  const float scale =
      std::min(static_cast<float>(width) / static_cast<float>(record.screenWidth),
               static_cast<float>(height) / static_cast<float>(record.screenHeight));
  const float boxWidth = std::round(static_cast<float>(record.screenWidth) * scale);
  const float boxHeight = std::round(static_cast<float>(record.screenHeight) * scale);
  return {std::floor((static_cast<float>(width) - boxWidth) / 2),
          std::floor((static_cast<float>(height) - boxHeight) / 2), boxWidth, boxHeight};
}

// Into the window's pixels once, so that a frame is only drawn.
void PlaceInWindow(Record& record, const SDL_FRect& box) {
  const float scaleX = box.w / static_cast<float>(record.screenWidth);
  const float scaleY = box.h / static_cast<float>(record.screenHeight);
  const SDL_Rect screen{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                        static_cast<int>(box.h)};
  for (Frame& frame : record.frames) {
    for (Vertex& vertex : frame.vertices) {
      vertex.x = box.x + vertex.x * scaleX;
      vertex.y = box.y + vertex.y * scaleY;
    }
    for (Batch& batch : frame.batches) {
      const float left = std::floor(box.x + static_cast<float>(batch.clipX) * scaleX);
      const float top = std::floor(box.y + static_cast<float>(batch.clipY) * scaleY);
      const float right =
          std::ceil(box.x + static_cast<float>(batch.clipX + batch.clipWidth) * scaleX);
      const float bottom =
          std::ceil(box.y + static_cast<float>(batch.clipY + batch.clipHeight) * scaleY);
      // Nothing leaves the screen, as nothing leaves a target of its size.
      const SDL_Rect clip{static_cast<int>(left), static_cast<int>(top),
                          static_cast<int>(right - left), static_cast<int>(bottom - top)};
      SDL_Rect within{};
      SDL_IntersectRect(&clip, &screen, &within);
      batch.clipX = within.x;
      batch.clipY = within.y;
      batch.clipWidth = within.w;
      batch.clipHeight = within.h;
    }
  }
}

SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

std::vector<SDL_Texture*> Upload(SDL_Renderer* renderer, Record& record) {
  std::vector<SDL_Texture*> textures;
  for (Record::Picture& picture : record.textures) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (!texture) {
      throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), static_cast<int>(picture.width) * 4);
    SDL_SetTextureBlendMode(texture, Premultiplied());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures.push_back(texture);
    // The graphics card has them now. Assigning an empty list would keep the vector's storage.
    std::vector<uint8_t>().swap(picture.pixels);
  }
  return textures;
}

// Silence into the device, as a game keeps its device fed. None where SDL finds no device.
SDL_AudioDeviceID OpenSoundDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return 0;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSoundRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kSoundSamples;
  wanted.callback = [](void*, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<size_t>(length));
  };
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) {
    SDL_PauseAudioDevice(device, 0);
  }
  return device;
}

// The frames that are played, in a loop.
struct Span {
  size_t first = 0;
  size_t count = 0;
};

void Play(const Record& record, Span span, SDL_Window* window, SDL_Renderer* renderer,
          const std::vector<SDL_Texture*>& textures) {
  std::vector<int> indices;
  size_t mostQuads = 0;
  for (const Frame& frame : record.frames) {
    mostQuads = std::max(mostQuads, frame.vertices.size() / 4);
  }
  for (size_t quad = 0; quad < mostQuads; ++quad) {
    for (const int corner : kQuadIndices) {
      indices.push_back(static_cast<int>(quad) * 4 + corner);
    }
  }
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
  const auto refresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
      1.0 / (mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate)));
  SDL_SetRenderDrawBlendMode(renderer, Premultiplied());

  Engine::FrameReport report;
  Clock::time_point lastStart = Clock::now();
  for (size_t shown = 0; !isQuitRequested; ++shown) {
    // Never more frames than the display shows, where vsync is not honoured.
    std::this_thread::sleep_until(lastStart + refresh);
    lastStart = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        isQuitRequested = 1;
      }
    }
    const Frame& frame = record.frames[span.first + shown % span.count];
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    for (const Batch& batch : frame.batches) {
      const SDL_Rect clip{batch.clipX, batch.clipY, batch.clipWidth, batch.clipHeight};
      SDL_RenderSetClipRect(renderer, &clip);
      const Vertex& first = frame.vertices[size_t{batch.firstQuad} * 4];
      SDL_Texture* texture = batch.texture < textures.size() ? textures[batch.texture] : nullptr;
      SDL_RenderGeometryRaw(renderer, texture, &first.x, sizeof(Vertex),
                            reinterpret_cast<const SDL_Color*>(&first.r), sizeof(Vertex), &first.u,
                            sizeof(Vertex), static_cast<int>(batch.quadCount * 4), indices.data(),
                            static_cast<int>(batch.quadCount * 6), sizeof(int));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
    report.Count(Clock::now());
  }
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "Usage: desktop-replay RECORD WIDTH HEIGHT [FIRST COUNT]\n");
    return 2;
  }
  Record record = Load(argv[1]);
  Span span{.first = 0, .count = record.frames.size()};
  if (argc == 6) {
    span = {.first = std::strtoul(argv[4], nullptr, 10),
            .count = std::strtoul(argv[5], nullptr, 10)};
  }
  if (span.count == 0 || span.first + span.count > record.frames.size()) {
    throw std::runtime_error("the record has no such frames");
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  std::signal(SIGTERM, [](int) { isQuitRequested = 1; });
  std::signal(SIGINT, [](int) { isQuitRequested = 1; });

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  SDL_Window* window =
      SDL_CreateWindow("Tavrel replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (!renderer) {
    throw std::runtime_error(std::string("cannot draw in a window: ") + SDL_GetError());
  }
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  PlaceInWindow(record, Letterbox(record, outputWidth, outputHeight));
  const std::vector<SDL_Texture*> textures = Upload(renderer, record);

  const SDL_AudioDeviceID sound = OpenSoundDevice();

  Play(record, span, window, renderer, textures);

  if (sound != 0) {
    SDL_CloseAudioDevice(sound);
  }

  for (SDL_Texture* texture : textures) {
    SDL_DestroyTexture(texture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "desktop-replay: %s\n", error.what());
  return 1;
}

#include "engine/window/sdl/draw_recorder.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/draw/screen.h"
#include "engine/window/draw_record.h"
#include "engine/window/sdl/sdl_display.h"

namespace Engine {
namespace {

static_assert(sizeof(DrawRecord::Vertex) == sizeof(Vertex));

// Every third frame: a span of 10 s at 60 frames a second keeps 200, which the replay loops
// through, and the file stays small enough to be written as the frames come.
constexpr uint64_t kEveryFrames = 3;
// Where the count of frames lies in the file, after the magic and the screen's size.
constexpr long kFramesAt = sizeof DrawRecord::kMagic + 2 * sizeof(uint32_t);

volatile std::sig_atomic_t isSpanWanted = 0;

uint32_t Whole(size_t count) {
  return static_cast<uint32_t>(count);
}

}  // namespace

std::unique_ptr<DrawRecorder> DrawRecorder::FromEnvironment() {
  const char* folder = std::getenv("TAVREL_DRAW_RECORD");
  if (!folder || !*folder) {
    return nullptr;
  }
  std::signal(SIGUSR1, [](int) { isSpanWanted = 1; });
  std::signal(SIGUSR2, [](int) { isSpanWanted = 0; });
  return std::make_unique<DrawRecorder>(folder);
}

DrawRecorder::DrawRecorder(std::filesystem::path folder) : folder(std::move(folder)) {}

DrawRecorder::~DrawRecorder() {
  if (file) {
    std::fclose(file);
  }
}

void DrawRecorder::Note(const DrawList& list, SdlDisplay& display) {
  if (isSpanWanted && !file) {
    Begin();
  } else if (!isSpanWanted && file) {
    End(display);
  }
  if (file && shown++ % kEveryFrames == 0) {
    Add(list);
  }
}

void DrawRecorder::Begin() {
  ++spans;
  const std::filesystem::path draft = folder / (std::to_string(spans) + ".draw.part");
  file = std::fopen(draft.c_str(), "wb");
  if (!file) {
    // Once, not every frame of the span.
    isSpanWanted = 0;
    throw std::runtime_error("cannot write the draw record " + draft.string());
  }
  frames = 0;
  shown = 0;
  Put(DrawRecord::kMagic, sizeof DrawRecord::kMagic);
  Put(Screen::kWidth);
  Put(Screen::kHeight);
  Put(frames);
}

void DrawRecorder::Add(const DrawList& list) {
  ++frames;
  Put(Whole(list.quads.size()));
  Put(list.quads.data(), list.quads.size() * sizeof(Quad));
  Put(Whole(list.batches.size()));
  for (const Batch& batch : list.batches) {
    const DrawRecord::Batch recorded{.texture = IndexOf(batch.texture),
                                     .clipX = batch.clip.x,
                                     .clipY = batch.clip.y,
                                     .clipWidth = batch.clip.width,
                                     .clipHeight = batch.clip.height,
                                     .firstQuad = Whole(batch.firstQuad),
                                     .quadCount = Whole(batch.quadCount)};
    Put(&recorded, sizeof recorded);
  }
}

void DrawRecorder::End(SdlDisplay& display) {
  // The span is over whatever happens below: one that fails is not ended again in the next frame.
  const std::vector<std::shared_ptr<Texture>> named = std::exchange(textures, {});
  indices.clear();
  bool isWritten = false;
  try {
    Put(Whole(named.size()));
    for (const std::shared_ptr<Texture>& texture : named) {
      const Bitmap pixels = display.ReadBack(*texture);
      Put(static_cast<uint32_t>(pixels.Width()));
      Put(static_cast<uint32_t>(pixels.Height()));
      Put(pixels.Pixels().data(), pixels.Pixels().size_bytes());
    }
    std::fseek(file, kFramesAt, SEEK_SET);
    Put(frames);
    isWritten = !std::ferror(file);
  } catch (...) {
    std::fclose(std::exchange(file, nullptr));
    throw;
  }
  // Some filesystems tell of a failed write only when the file is closed.
  isWritten = std::fclose(std::exchange(file, nullptr)) == 0 && isWritten;
  const std::filesystem::path name = folder / (std::to_string(spans) + ".draw");
  std::filesystem::path draft = name;
  draft += ".part";
  if (!isWritten) {
    throw std::runtime_error("cannot write the draw record " + draft.string());
  }
  std::filesystem::rename(draft, name);
}

uint32_t DrawRecorder::IndexOf(Texture* texture) {
  if (!texture) {
    return DrawRecord::kNoTexture;
  }
  const auto [place, isNew] = indices.try_emplace(texture, Whole(textures.size()));
  if (isNew) {
    textures.push_back(texture->shared_from_this());
  }
  return place->second;
}

void DrawRecorder::Put(const void* bytes, size_t count) {
  std::fwrite(bytes, 1, count, file);
}

}  // namespace Engine

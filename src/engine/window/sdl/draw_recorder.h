// For the desktop benchmark, which holds the game's frames against a bare SDL replay of the same
// frames: with TAVREL_DRAW_RECORD naming a folder, the frames shown between a SIGUSR1 and the next
// SIGUSR2 are written to a file of it, one a span (1.draw, 2.draw, … in the form of
// draw_record.h), with the textures that they name as the card holds them at the span's end. A file
// appears under its name only once it is whole. Without the variable there is no recorder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/draw/draw_list.h"

namespace Engine {

class SdlDisplay;

class DrawRecorder {
 public:
  // Null unless TAVREL_DRAW_RECORD is set.
  static std::unique_ptr<DrawRecorder> FromEnvironment();

  explicit DrawRecorder(std::filesystem::path folder);
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;
  ~DrawRecorder();

  // Each frame as it is shown; a span ends here too, reading back its textures.
  void Note(const DrawList& list, SdlDisplay& display);

 private:
  void Begin();
  void Add(const DrawList& list);
  void End(SdlDisplay& display);
  uint32_t IndexOf(Texture* texture);
  void Put(const void* bytes, size_t count);
  void Put(uint32_t number) { Put(&number, sizeof number); }

  std::filesystem::path folder;
  int spans = 0;
  std::FILE* file = nullptr;
  uint32_t frames = 0;
  uint64_t shown = 0;
  // Kept to the span's end, so that no other texture takes the address of one that goes.
  std::map<Texture*, uint32_t> indices;
  std::vector<std::shared_ptr<Texture>> textures;
};

}  // namespace Engine

#include "recorder.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "draw_record.h"
#include "drive/game/headless_game.h"
#include "engine/draw/painter.h"
#include "engine/draw/screen.h"

namespace Bench {
namespace {

using namespace Engine;

static_assert(sizeof(DrawRecord::Vertex) == sizeof(Vertex));

constexpr const char* kNoticeClose = "Window_Notice/BtnClose";
constexpr const char* kUserName = "Window_Login/userName";
constexpr const char* kLogIn = "Window_Login/btnLogin";
// The VIP room, a battle of one player.
constexpr const char* kEnterBattle = "Window_LobbyMenu/JinBiButton";
constexpr const char* kAutomaticFire = "Window_Game/MidRight/AutoAttackBtn";
constexpr double kSecondsToSettle = 3;

class Game : public Drive::HeadlessGame {
 public:
  Game() : HeadlessGame({.log = [](LogLevel, std::string_view) {}}) {
    StartClient(Drive::Boot::Quick);
    if (!WaitUntilRunning()) {
      throw std::runtime_error("the headless client did not start");
    }
  }

  // Where a player taps it, and the tap.
  Bench::Tap TapAndTell(const char* path) {
    if (!WaitUntil([&] { return IsShown(path); })) {
      throw std::runtime_error(std::string(path) + " did not appear");
    }
    const Vec2 centre = Find(path).CanvasRect().Center();
    Bench::Tap tap{.path = path, .pixel = Camera::Get().CanvasToScreen().Apply(centre)};
    Tap(path);
    return tap;
  }
};

uint32_t Whole(size_t count) {
  return static_cast<uint32_t>(count);
}

class Writer {
 public:
  explicit Writer(const std::filesystem::path& path) : file(path, std::ios::binary) {}

  void Number(uint32_t value) { Bytes(&value, sizeof value); }
  void Bytes(const void* bytes, size_t count) {
    file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  }
  void Check() const {
    if (!file) {
      throw std::runtime_error("cannot write the draw record");
    }
  }

 private:
  std::ofstream file;
};

// The frames as they were drawn, and each texture as it is at the end.
class Recording {
 public:
  void Add(const DrawList& list) {
    Frame& frame = frames.emplace_back();
    frame.vertices.resize(list.quads.size() * 4);
    std::memcpy(frame.vertices.data(), list.quads.data(), frame.vertices.size() * sizeof(Vertex));
    for (const Batch& batch : list.batches) {
      frame.batches.push_back({.texture = IndexOf(batch.texture),
                               .clipX = batch.clip.x,
                               .clipY = batch.clip.y,
                               .clipWidth = batch.clip.width,
                               .clipHeight = batch.clip.height,
                               .firstQuad = Whole(batch.firstQuad),
                               .quadCount = Whole(batch.quadCount)});
    }
  }

  void Write(const std::filesystem::path& path) const {
    Writer writer(path);
    writer.Bytes(DrawRecord::kMagic, sizeof DrawRecord::kMagic);
    writer.Number(Screen::kWidth);
    writer.Number(Screen::kHeight);
    writer.Number(Whole(textures.size()));
    for (const std::shared_ptr<Texture>& texture : textures) {
      const Bitmap& bitmap = texture->Pixels();
      writer.Number(static_cast<uint32_t>(bitmap.Width()));
      writer.Number(static_cast<uint32_t>(bitmap.Height()));
      writer.Bytes(bitmap.Pixels().data(), bitmap.Pixels().size_bytes());
    }
    writer.Number(Whole(frames.size()));
    for (const Frame& frame : frames) {
      writer.Number(Whole(frame.vertices.size() / 4));
      writer.Bytes(frame.vertices.data(), frame.vertices.size() * sizeof(Vertex));
      writer.Number(Whole(frame.batches.size()));
      writer.Bytes(frame.batches.data(), frame.batches.size() * sizeof(DrawRecord::Batch));
    }
    writer.Check();
  }

 private:
  struct Frame {
    std::vector<Vertex> vertices;
    std::vector<DrawRecord::Batch> batches;
  };

  // A texture is kept, so that no other takes its address.
  uint32_t IndexOf(Texture* texture) {
    if (!texture) {
      return DrawRecord::kNoTexture;
    }
    const auto [place, isNew] = indices.try_emplace(texture, Whole(textures.size()));
    if (isNew) {
      textures.push_back(texture->shared_from_this());
    }
    return place->second;
  }

  std::vector<Frame> frames;
  std::map<Texture*, uint32_t> indices;
  std::vector<std::shared_ptr<Texture>> textures;
};

}  // namespace

WayIn RecordBattle(const std::filesystem::path& file, double from, double seconds,
                   double interval) {
  Game game;
  WayIn way;
  game.Wait(kSecondsToSettle);
  way.closeNotice = game.TapAndTell(kNoticeClose);
  way.userName = game.TapAndTell(kUserName);
  game.Type(kAccount);
  way.logIn = game.TapAndTell(kLogIn);
  if (!game.WaitUntil([&] { return game.IsShown("Window_Lobby"); })) {
    throw std::runtime_error("the headless client did not reach the lobby");
  }
  game.Wait(kSecondsToSettle);
  way.enterBattle = game.TapAndTell(kEnterBattle);
  game.Wait(kSecondsToSettle);
  way.automaticFire = game.TapAndTell(kAutomaticFire);

  Painter painter;
  game.Wait(from);
  Recording recording;
  for (long frame = 0; frame < std::lround(seconds / interval); ++frame) {
    recording.Add(painter.PaintScene());
    game.Wait(interval);
  }
  recording.Write(file);
  return way;
}

}  // namespace Bench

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

// A stop of the tour: the first of its paths that a finger reaches, then a look of `seconds`.
struct Stop {
  std::vector<const char*> paths;
  double seconds;
};

const Stop kTour[] = {
    {{"Window_LobbyMenu/ShopButton"}, 3},
    {{"Window_Shop/Head/btnClose"}, 1},
    {{"Window_LobbyMenu/MailButton"}, 3},
    {{"Window_Email/BtnClose"}, 1},
    {{"Window_Lobby/Activity/Ranking/Ranking"}, 3},
    {{"Window_Rank/BtnClose"}, 1},
    {{"Window_Lobby/Activity/FuLi/FuLiBtn"}, 3},
    {{"Window_FuLi/BtnClose"}, 1},
    {{"Window_LobbyMenu/TaskButton"}, 3},
    {{"Window_Task/BtnClose"}, 1},
    {{"Window_LobbyMenu/Layout/BagButton"}, 3},
    {{"Window_Bag/BtnClose"}, 1},
    {{"Window_LobbyMenu/ExchangeButton"}, 3},
    {{"Window_Exchange/Head/btnClose"}, 1},
    {{"Window_Lobby/Activity/QianYuanHongBao/QianYuanHongBaoBtn"}, 3},
    {{"Window_NewUserActivity/BtnClose"}, 1},
    {{"Window_Lobby/Activity/Games/SpaceWar/Button"}, 4},
    {{"Window_SpaceWar/CloseBtn"}, 1},
    {{"Window_Lobby/Activity/Games/TreasureLoot/Button"}, 3},
    {{"Window_TreasureLoot/CloseBtn"}, 1},
    {{"Window_Lobby/GameMenu/BtnJianDingSuo"}, 3},
    {{"Window_JianDing/BtnClose"}, 1},
    {{"Window_Lobby/Activity/KaiXinMangHe/KaiXinMangHeBtn"}, 3},
    {{"Window_BlindBox/CloseBtn"}, 1},
    // The cave, and back.
    {{"Window_Lobby/GameMenu/BtnLiLian"}, 2},
    {{"Window_Popout/Popout/ON/ONButton", "Window_Lobby/StagePanel/Stage1"}, 10},
    {{"Window_Lobby/GamePanel/Menus/MenuButton"}, 1},
    {{"Window_Lobby/GamePanel/Menus/List/BtnTuiChu"}, 3},
    // A battle of monsters and heroes, with a look at the heroes and the pocket.
    {{"Window_LobbyMenu/HongBaoButton"}, 6},
    {{"Window_Main/Menu/Battery"}, 3},
    {{"Window_Battery/Close"}, 1},
    {{"Window_Main/Menu/Pocket"}, 3},
    {{"Window_Pocket/Close"}, 15},
    {{"Window_Game/UpLeft/MenuBtn"}, 1},
    {{"Window_Game/UpLeft/MenuBtn/Menu/Exit"}, 1},
    {{"Window_Game/ExitInfo/ExitBtn"}, 5},
};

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
    return TapShown(path);
  }

  // The first of the paths that a finger reaches.
  Bench::Tap TapFirstReached(const std::vector<const char*>& paths) {
    std::string misses;
    for (const char* path : paths) {
      try {
        return TapShown(path);
      } catch (const Drive::DriverError& error) {
        misses += std::string(error.what()) + "; ";
      }
    }
    throw std::runtime_error("the tour is lost: " + misses);
  }

  void LogIn(const char* account, WayIn& way) {
    Wait(kSecondsToSettle);
    way.closeNotice = TapAndTell(kNoticeClose);
    way.userName = TapAndTell(kUserName);
    Type(account);
    way.logIn = TapAndTell(kLogIn);
    if (!WaitUntil([&] { return IsShown("Window_Lobby"); })) {
      throw std::runtime_error("the headless client did not reach the lobby");
    }
    Wait(kSecondsToSettle);
  }

 private:
  Bench::Tap TapShown(const char* path) {
    const Vec2 centre = Find(path).CanvasRect().Center();
    Bench::Tap tap{.path = path, .pixel = Camera::Get().CanvasToScreen().Apply(centre)};
    Tap(path);
    return tap;
  }
};

std::vector<TourStep> PlayRound(Game& game) {
  std::vector<TourStep> steps;
  for (const Stop& stop : kTour) {
    steps.push_back({.tap = game.TapFirstReached(stop.paths), .seconds = stop.seconds});
    game.Wait(stop.seconds);
  }
  return steps;
}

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

WayIn RecordBattle(const std::filesystem::path& file, const std::vector<double>& starts,
                   double seconds, double interval) {
  Game game;
  WayIn way;
  game.LogIn(kAccount, way);
  way.enterBattle = game.TapAndTell(kEnterBattle);
  game.Wait(kSecondsToSettle);
  way.automaticFire = game.TapAndTell(kAutomaticFire);

  Painter painter;
  Recording recording;
  double battleSeconds = 0;
  for (const double start : starts) {
    game.Wait(start - battleSeconds);
    for (long frame = 0; frame < std::lround(seconds / interval); ++frame) {
      recording.Add(painter.PaintScene());
      game.Wait(interval);
    }
    battleSeconds = start + seconds;
  }
  recording.Write(file);
  return way;
}

Tour RecordTour() {
  Game game;
  WayIn way;
  game.LogIn(kTourAccount, way);
  Tour tour;
  tour.first = PlayRound(game);
  tour.again = PlayRound(game);
  return tour;
}

}  // namespace Bench

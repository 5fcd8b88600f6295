// What a frame costs: against bare SDL, with a pool of idle clones, and with a very long list.
#include <SDL.h>

#include <numbers>

#include "engine/clock.h"
#include "engine/draw/image_file.h"
#include "engine/draw/painter.h"
#include "engine/draw/screen.h"
#include "engine/draw/sdl/sdl_renderer.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "support/device.h"
#include "support/ratio.h"

namespace {

using namespace Engine;
using Bench::Device;

constexpr int kSprites = 500;
constexpr int kSpriteSide = 64;
// A fixed step, so the scene moves alike however long a frame really takes.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kDrawnFrames = 10;
constexpr int kPaintedFrames = 300;

// The fourth channel is 200 rather than 255, so each sprite has to be blended. Both sides of the
// comparison with SDL draw this picture.
Bitmap SpritePixels() {
  return {kSpriteSide, kSpriteSide, {160, 120, 40, 200}};
}

struct Pose {
  Vec2 position;
  float degrees;
};

// Depends on its arguments alone, so the engine and bare SDL can move their sprites by the same
// rule. A phase step of 1 takes 60 frames: sprite 0 at frame 60 and sprite 1 at frame 0 both have
// phase 1, which gives about (308, 459) and 90 degrees.
Pose PoseOf(int sprite, int64_t frame) {
  const float phase = static_cast<float>(sprite) + static_cast<float>(frame) / 60;
  return {{std::sin(phase * 1.3f) * 320, std::cos(phase * 0.7f) * 600}, phase * 90};
}

// Sets the pose anew from the frame count on each call and keeps no running state, so no error
// builds up over the frames.
class Drifter : public Behaviour {
 public:
  explicit Drifter(int index) : index(index) {}

 private:
  void OnFrame() override {
    const Pose pose = PoseOf(index, Clock::FrameCount());
    GetNode().SetLocalPosition(pose.position);
    GetNode().SetRotation(pose.degrees);
  }

  int index;
};

Node AddSprite(Node parent, const Ref<Sprite>& sprite) {
  const Node node = Node::Create("Sprite", parent);
  node.Add<Image>()->sprite = sprite;
  node.SetSize(sprite->Size());
  return node;
}

// The idle clones lie among the sprites, as a pool's do.
void BuildBattle(int idleClones) {
  // Decoded once and shared by every node of the battle, the clones' parts included.
  const Ref<Sprite> sprite = Sprite::Decode(ImageFile::EncodePng(SpritePixels()));
  const Node plane = Node::CreatePrototype("Plane");
  plane.Add<Drifter>(0);
  // With its root a plane has five nodes, so 3,000 clones add 15,000 hidden nodes to the 500
  // moving sprites.
  for (int part = 0; part < 4; ++part) {
    AddSprite(plane, sprite);
  }
  const Node battle = Node::Create("Battle");
  for (int i = 0; i < kSprites; ++i) {
    AddSprite(battle, sprite).Add<Drifter>(i);
  }
  for (int i = 0; i < idleClones; ++i) {
    plane.Clone(battle).Hide();
  }
}

// The scene, painter and renderer are made before the clock starts, and Teardown comes after the
// time is taken, so a sample holds frames alone. Teardown also clears the battle away before
// another is built.
double TimeEngineFrames(const Device& device) {
  BuildBattle(0);
  Painter painter;
  SdlRenderer renderer(device.Get());
  const double seconds = Bench::SecondsPerCall(kDrawnFrames, [&] {
    RunFrame(kFrameSeconds);
    renderer.Render(painter.PaintScene());
    device.Finish();
  });
  Teardown();
  return seconds;
}

// Does by hand what the engine does for a sprite. Poses have y pointing up and the canvas has it
// pointing down, hence the -sin and the factor {1, -1}. At 0 degrees `right` is (64, 0) and `down`
// is (0, 64), so a sprite at the origin starts 32 left of and 32 above the canvas centre; at 90
// degrees `right` is (0, -64), straight up the screen.
void AppendBareQuad(std::vector<SDL_Vertex>& vertices, Pose pose) {
  const float angle = pose.degrees * std::numbers::pi_v<float> / 180;
  const Vec2 right = Vec2{std::cos(angle), -std::sin(angle)} * kSpriteSide;
  const Vec2 down{-right.y, right.x};
  const Vec2 topLeft = kCanvasSize / 2 + pose.position * Vec2{1, -1} - (right + down) / 2;
  // Two triangles that share the diagonal from bottom left to top right. The corners are written
  // out six times because the draw call gets no index list.
  for (const Vec2 uv : {Vec2{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}}) {
    const Vec2 point = topLeft + right * uv.x + down * uv.y;
    vertices.push_back({{point.x, point.y}, {255, 255, 255, 255}, {uv.x, uv.y}});
  }
}

// The least that SDL allows: one texture and one draw call.
double TimeBareFrames(const Device& device) {
  const auto texture =
      Sdl::Own(SDL_CreateTexture(device.Get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 kSpriteSide, kSpriteSide),
               "make a texture");
  // The temporary bitmap lives until the end of this statement, which is enough, as SDL takes the
  // pixels during the call.
  SDL_UpdateTexture(texture.get(), nullptr, SpritePixels().Pixels().data(),
                    kSpriteSide * sizeof(Pixel));
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  std::vector<SDL_Vertex> vertices;
  // No engine frame runs on this side, so the poses need a counter of their own.
  int64_t frame = 0;
  return Bench::SecondsPerCall(kDrawnFrames, [&] {
    ++frame;
    // Keeps the storage, so after the first frame the 3,000 vertices (500 sprites of six) need no
    // new allocation.
    vertices.clear();
    for (int i = 0; i < kSprites; ++i) {
      AppendBareQuad(vertices, PoseOf(i, frame));
    }
    SDL_RenderClear(device.Get());
    SDL_RenderGeometry(device.Get(), texture.get(), vertices.data(),
                       static_cast<int>(vertices.size()), nullptr, 0);
    device.Finish();
  });
}

// Up to the draw list: the renderer's time is the same on both sides and would hide a difference.
double TimePaintedFrames(const std::function<void()>& eachFrame) {
  // Expects the caller to have built the scene, and tears it down after timing.
  Painter painter;
  const double seconds = Bench::SecondsPerCall(kPaintedFrames, [&] {
    // Before RunFrame, so that a scroll made here is part of the frame that is then run and
    // painted.
    eachFrame();
    RunFrame(kFrameSeconds);
    // Keeps the compiler from dropping a result that nothing else reads.
    benchmark::DoNotOptimize(painter.PaintScene());
  });
  Teardown();
  return seconds;
}

double TimeBattle(int idleClones) {
  BuildBattle(idleClones);
  return TimePaintedFrames([] {});
}

// Scrolls to and fro over the last twenty rows.
double TimeScrolling(int rows) {
  constexpr Vec2 kView{700, 800};
  constexpr Vec2 kRow{700, 100};
  // Twenty rows of 100 less a view of 800 leave 1,200 to travel. That is the whole way for a list
  // of 20 rows and just the tail of one of 10,000, so both move over the same distance.
  constexpr float kTravel = 20 * kRow.y - kView.y;

  const Node node = Node::Create("List");
  const Node viewport = Node::Create("Viewport", node);
  viewport.SetSize(kView);
  viewport.SetClipsChildren(true);
  Node::Create("Content", viewport);
  const Node row = Node::Create("ItemTemplate", node);
  row.SetSize(kRow);
  row.Add<Image>();
  Node::Create("Name", row).Add<Text>();

  const Ref<ListView> list = node.Add<ListView>();
  list->Show(rows, [](Node shown, int index) {
    // Counting from 10,000 gives every label five digits, from 10000 up to 19999 in the longest
    // list, so the text is equally long on both sides.
    shown.Find<Text>("Name")->SetText("飞行员 " + std::to_string(10'000 + index));
  });
  return TimePaintedFrames([&] {
    // Runs between 0 and 1 and back in about 63 frames, so 300 frames make nearly five sweeps.
    const float swing = (1 + std::sin(static_cast<float>(Clock::FrameCount()) / 10)) / 2;
    list->ScrollTo(list->MaxOffset() - swing * kTravel);
  });
}

void SpritesAgainstBareSdl(benchmark::State& state) {
  try {
    // Made inside the try, so that a machine without a usable device skips this benchmark with a
    // message and the others still run.
    const Device device;
    Bench::ReportRatio(
        state, [&] { return TimeEngineFrames(device); }, [&] { return TimeBareFrames(device); },
        1.15);
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
  }
}

// Both sides paint the same 500 sprites and differ only in the hidden clones, so a ratio above 1
// is what idling costs.
void IdleClonesAgainstNone(benchmark::State& state) {
  Bench::ReportRatio(state, [] { return TimeBattle(3'000); }, [] { return TimeBattle(0); }, 1.02);
}

void LongListAgainstShort(benchmark::State& state) {
  Bench::ReportRatio(
      state, [] { return TimeScrolling(10'000); }, [] { return TimeScrolling(20); }, 1.05);
}

BENCHMARK(SpritesAgainstBareSdl)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleClonesAgainstNone)->Iterations(61)->Unit(benchmark::kMillisecond);
BENCHMARK(LongListAgainstShort)->Iterations(61)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

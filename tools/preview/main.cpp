// tavrel-preview: draws templates to a PNG, to look at a window without playing up to it.
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/content/asset_folder.h"
#include "engine/draw/screenshot.h"
#include "engine/frame.h"
#include "engine/kit/global.h"
#include "engine/storage/files.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"

namespace {

using namespace Engine;

constexpr double kFrameSeconds = 0.01;
constexpr int kSampleRows = 12;
constexpr Color kGround = Color::Rgb(0x141C55);

struct Options {
  // The templates, then the PNG.
  std::vector<std::string> paths;
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  double seconds = 0.05;
};

void FillLists(Node node) {
  for (const Node child : node.Children()) {
    FillLists(child);
  }
  if (const Ref<ListView> list = node.TryGet<ListView>()) {
    list->Show(kSampleRows, [](Node, int) {});
  }
}

void Preview(const Options& options) {
  AssetFolder assets(Folders::Packaged().replace_filename("assets"));
  const Node canvas = Node::Create("Canvas");
  canvas.SetSize(kCanvasSize);
  canvas.Add<Image>()->color = kGround;

  Node front;
  for (const std::string& path : std::span(options.paths).first(options.paths.size() - 1)) {
    front = assets.Template(path).Clone(canvas);
    front.Show();
  }
  for (const std::string& path : options.shown) {
    front.Find(path).Show();
  }
  for (const std::string& path : options.hidden) {
    front.Find(path).Hide();
  }
  FillLists(canvas);
  for (int frame = 0; frame * kFrameSeconds < options.seconds; ++frame) {
    RunFrame(kFrameSeconds);
  }
  SaveScreenshot(options.paths.back());
}

}  // namespace

int main(int count, char** arguments) try {
  Options options;
  CLI::App app("Draws templates, each above the one before, to a PNG.");
  app.add_option("paths", options.paths, "TEMPLATE... OUT.png")->required()->expected(2, -1);
  app.add_option("--show", options.shown, "A node of the last template to show")
      ->allow_extra_args(false);
  app.add_option("--hide", options.hidden, "A node of the last template to hide")
      ->allow_extra_args(false);
  app.add_option("--time", options.seconds, "The seconds that clips have played for");
  // As every return of `main`, through the program's end (a `--help`, a bad option).
  try {
    app.parse(count, arguments);
  } catch (const CLI::ParseError& error) {
    return EndProgram(app.exit(error));
  }

  Preview(options);
  return EndProgram(0);
} catch (const std::exception& failure) {
  fmt::print(stderr, "error: {}\n", failure.what());
  // As the good way ends: a job that the frames began may have been left behind.
  return EndProgram(1);
}

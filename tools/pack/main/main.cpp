/*
 * Turns the command line into PackOptions, runs the packer once, and reports an exception on
 * standard error with exit status 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/kit/global.h"
#include "pack/packer.h"

int main(int argc, char** argv) try {
  Pack::PackOptions options;
  int manifestVersion = 0;
  CLI::App app("Packs built assets into the folder that the client and a file server need.");
  app.add_option("assets", options.assets, "The built assets")->required();
  app.add_option("settings", options.settings, "The folder of the two settings files")->required();
  app.add_option("output", options.output, "The packaged folder")->required();
  app.add_option("--manifest", manifestVersion, "The manifest's version, in place of the settings'")
      ->check(CLI::Range(1, 2));
  app.add_option("--code", options.code,
                 "A code file to deliver as well, with its signature FILE.sig beside it "
                 "(docs/code_files.md)");
  // Returns from `main` here on a bad option or `--help`, before anything is packed.
  CLI11_PARSE(app, argc, argv);

  // Zero means that the option was not given, as the range check refuses it from the user; the
  // settings' version then stands. The enumeration counts from zero, so `--manifest 2` becomes the
  // value 1.
  if (manifestVersion != 0) {
    options.manifestVersion = KwFramework::AssetBundleManagerVersion{manifestVersion - 1};
  }
  Pack::MakePackage(options);
  Engine::Teardown();
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tavrel-pack: " << error.what() << '\n';
  return 1;
}

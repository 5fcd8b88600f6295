// Usage: protogen DESCRIPTOR_SET FOLDER
// Turns what `protoc --descriptor_set_out` wrote into plain structs and their codec.
#include <fstream>
#include <iostream>
#include <sstream>

#include "emit.h"

namespace {

// An unchanged file keeps its time, so that a new field rebuilds only the code that can see it.
void Update(const std::filesystem::path& path, const std::string& text) {
  std::ostringstream old;
  old << std::ifstream(path).rdbuf();
  if (old.str() == text) {
    return;
  }
  std::filesystem::create_directories(path.parent_path());
  if (!(std::ofstream(path) << text << std::flush)) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

void Generate(const std::filesystem::path& descriptorSet, const std::filesystem::path& folder) {
  const std::vector<Protogen::File> files = Protogen::ReadSchema(descriptorSet);
  for (const Protogen::File& file : files) {
    Update(folder / (file.stem + ".h"), Protogen::EmitHeader(file));
    Update(folder / (file.stem + ".cpp"), Protogen::EmitSource(file));
  }
  Update(folder / "fwd.h", Protogen::EmitDeclarations(files));
  Update(folder / "messages.h", Protogen::EmitTable(files));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: protogen DESCRIPTOR_SET FOLDER\n";
    return 2;
  }
  try {
    Generate(argv[1], argv[2]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "protogen: " << error.what() << '\n';
    return 1;
  }
}

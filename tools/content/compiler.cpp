/*
 * Compiles the source folders into the assets that the engine loads. Definitions are collected
 * first, then each source declares the assets it yields, and clips and templates come last because
 * they refer to the others. Text assets are written on the spot, while pictures and sounds become
 * jobs that run together at the end. Faults are gathered instead of stopping the run at the first
 * one, and only a run without faults removes stale files and writes the index.
 */
#include "content/compiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "content/expander.h"
#include "content/jobs.h"
#include "content/pictures.h"
#include "content/routes.h"
#include "content/sounds.h"
#include "engine/content/template_reader.h"

namespace Content {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPictures = "Art";
constexpr std::string_view kClips = "Clips";
constexpr std::string_view kSounds = "Prefabs/Audio";
constexpr std::string_view kIndex = "index.json";

struct Asset {
  // Relative to the assets folder.
  std::string file;
  // The file and line that made the asset, quoted when a second source claims the same path.
  std::string origin;
  // A picture's nine-slice borders.
  std::string slice;
  // Paths of the assets that the engine's reader asked for. It stays empty for kinds that are not
  // read through a NeedsRecorder, and for clips, whose reader asks for nothing.
  std::set<std::string> needs;
};

using Assets = std::map<std::string, Asset, std::less<>>;

// Sources name an asset relative to a folder, or from the top with a leading "/".
std::string AssetPath(const fs::path& folder, const std::string& name) {
  // From "Art/icons", "coin" gives "Art/icons/coin" and "../coin" gives "Art/coin". A leading "/"
  // makes the join drop the folder, and relative_path then removes the slash.
  return (folder / name).lexically_normal().relative_path();
}

// Rewrites the PNG that rsvg-convert made with every row filtered alike, keeping its pixels and
// its kind. Its own choice of filters takes twice as long to decode, which a window that opens with
// a full-screen picture feels. Level 6 compresses as well as the original and is quick.
std::vector<std::string> RefilterPng(const fs::path& file) {
  return {"optipng", "-quiet", "-nx", "-f1", "-zc6", "-zm8", "-zs0", file.string()};
}

// Lets the engine read a template without decoding pictures, and notes what it asks for.
class NeedsRecorder : public Engine::AssetResolver {
 public:
  NeedsRecorder(const Assets& assets, const fs::path& folder) : assets(assets), folder(folder) {}

  Engine::Ref<Engine::Sprite> Picture(std::string_view path) override {
    Note(path, ".png", "picture");
    return nullptr;
  }

  Engine::Ref<Engine::ClipSet> Clips(std::string_view path) override {
    Note(path, ".clips", "clip file");
    // Unlike a picture, a clip file is really read, so that the template is checked against its
    // contents. Note has thrown if the path is unknown, so the lookup succeeds, and the file is on
    // disk because clips are emitted before templates.
    return Engine::ReadClips(ReadText(folder / assets.find(path)->second.file));
  }

  std::set<std::string> needs;

 private:
  void Note(std::string_view path, std::string_view extension, std::string_view kind) {
    const auto found = assets.find(path);
    // The extension is compared too, so a template cannot name a clip file where it needs a
    // picture.
    if (found == assets.end() || !found->second.file.ends_with(extension)) {
      throw std::runtime_error(fmt::format("no {} '{}'", kind, path));
    }
    needs.emplace(path);
  }

  // Both are borrowed from the Compiler, so a recorder must not outlive it.
  const Assets& assets;
  const fs::path& folder;
};

class Compiler {
 public:
  explicit Compiler(const Folders& folders) : folders(folders) {}

  std::vector<std::string> Run() {
    // Each kind can refer to those before it.
    ForEachFile("styles", "", &Compiler::AddDefinitions);
    ForEachFile("parts", "", &Compiler::AddDefinitions);
    ForEachFile("shapes", "", &Compiler::AddDefinitions);
    ForEachFile("art", kPictures, &Compiler::AddPictures);
    ForEachFile("sounds", kSounds, &Compiler::AddSound);
    ForEachFile("data", "", &Compiler::AddData);
    ForEachFile("routes", "", &Compiler::AddRoutes);
    // Without this, one broken part or picture would be reported by every template that uses it.
    if (faults.empty()) {
      ForEachFile("clips", kClips, &Compiler::AddClips);
      ForEachFile("templates", "", &Compiler::AddTemplates);
    }
    // Jobs run even after a fault, so that broken pictures and sounds are reported in the same run
    // as broken sources.
    std::ranges::move(RunJobs(jobs), std::back_inserter(faults));
    // After a fault the list of assets may be incomplete, and removing what is not on it would
    // delete good files.
    if (faults.empty()) {
      RemoveLeftovers();
      WriteIndex();
    }
    return faults;
  }

 private:
  // `asset` is the path that the file's place gives it.
  using Step = void (Compiler::*)(const fs::path& file, const fs::path& asset);

  static std::set<fs::path> FilesBelow(const fs::path& folder) {
    // The set sorts the paths, as a directory is listed in no fixed order. Of two sources that
    // claim one path, it is thus the same one that gets reported each time.
    std::set<fs::path> files;
    std::error_code absent;
    // With the error code, a folder that does not exist yields no files instead of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(folder, absent)) {
      if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
        files.insert(entry.path());
      }
    }
    return files;
  }

  void ForEachFile(std::string_view kind, const fs::path& assetFolder, Step step) {
    const fs::path folder = folders.sources / kind;
    for (const fs::path& file : FilesBelow(folder)) {
      // A SourceError gives up the rest of this file only. The step gets the asset path without
      // its extension: "icons/coin.xml" in "art" becomes "Art/icons/coin".
      try {
        (this->*step)(file, assetFolder / file.lexically_relative(folder).replace_extension());
      } catch (const SourceError& fault) {
        faults.emplace_back(fault.what());
      }
    }
  }

  Asset& Declare(const std::string& path, const std::string& extension, const std::string& origin) {
    // The key has no extension, so a picture and a template cannot share a path. Callers keep the
    // returned reference while more assets are added, which a std::map allows and a vector would
    // not.
    const auto [entry, isNew] = assets.emplace(path, Asset{path + extension, origin});
    if (!isNew) {
      throw SourceError(origin,
                        fmt::format("'{}' is already made at {}", path, entry->second.origin));
    }
    return entry->second;
  }

  // The roots that a file yields, each with its asset path.
  std::vector<std::pair<std::string, Element>> Yield(const fs::path& file, const fs::path& asset,
                                                     Dialect dialect) const {
    std::vector<std::pair<std::string, Element>> roots;
    // One file can yield several roots. Take removes "file" from the root, so it names the asset
    // without ending up in the output; a root without it is named after its source file.
    for (Element& root : Expand(ParseXml(ReadText(file), file), library, dialect)) {
      std::string path =
          AssetPath(asset.parent_path(), root.Take("file", asset.filename().string()));
      roots.emplace_back(std::move(path), std::move(root));
    }
    return roots;
  }

  void AddDefinitions(const fs::path& file, const fs::path&) {
    for (Element& definition : ParseXml(ReadText(file), file).children) {
      if (definition.tag != "defs") {
        library.Add(std::move(definition));
        continue;
      }
      // Lets Expand return the shared elements one by one. They are kept apart from the library,
      // by id, for the pictures that are completed later.
      definition.tag = "family";
      for (const Element& shared : Expand(std::move(definition), library, Dialect::Picture)) {
        if (!sharedDefs.emplace(shared.Need("id"), shared).second) {
          throw SourceError(shared.origin, fmt::format("the id '{}' is taken", shared.Need("id")));
        }
      }
    }
  }

  void AddPictures(const fs::path& file, const fs::path& asset) {
    for (auto& [path, svg] : Yield(file, asset, Dialect::Picture)) {
      Asset& picture = Declare(path, ".png", svg.origin);
      // Taken off before the SVG is written, and kept on the asset for ResolveReferences to pass
      // on to the elements that use the picture.
      picture.slice = svg.Take("slice");
      CompletePicture(svg, sharedDefs);
      Job job{folders.assets / picture.file, folders.scratch / (path + ".svg"), WriteXml(svg).text};
      // The order matters: the second command rewrites in place the PNG that the first one makes.
      job.commands = {{svg.origin, {"rsvg-convert", "--output", job.output, job.scratch}},
                      {svg.origin, RefilterPng(job.output)}};
      jobs.push_back(std::move(job));
    }
  }

  void AddSound(const fs::path& file, const fs::path& asset) {
    // The whole file is the source here, so its first line serves as the origin.
    const Asset& sound = Declare(asset, ".ogg", file.string() + ":1");
    Job job{folders.assets / sound.file, folders.scratch / (asset.string() + ".sound"),
            ReadText(file)};
    PlanSound(job, file);
    jobs.push_back(std::move(job));
  }

  void AddData(const fs::path& file, const fs::path& asset) {
    const Asset& data = Declare(asset, file.extension(), file.string() + ":1");
    UpdateFile(folders.assets / data.file, ReadText(file));
  }

  void AddRoutes(const fs::path& file, const fs::path& asset) {
    for (const auto& [path, root] : Yield(file, asset, Dialect::Template)) {
      UpdateFile(folders.assets / Declare(path, ".json", root.origin).file, WriteRoutes(root));
    }
  }

  void AddClips(const fs::path& file, const fs::path& asset) {
    for (auto& [path, root] : Yield(file, asset, Dialect::Template)) {
      Emit(Declare(path, ".clips", root.origin), root,
           [](std::string_view xml, NeedsRecorder&) { Engine::ReadClips(xml); });
    }
  }

  void AddTemplates(const fs::path& file, const fs::path& asset) {
    for (auto& [path, root] : Yield(file, asset, Dialect::Template)) {
      // A template without a name is called after the last part of its asset path.
      if (!root.Find("name")) {
        root.Set("name", fs::path(path).filename());
      }
      Emit(Declare(path, ".xml", root.origin), root,
           [](std::string_view xml, NeedsRecorder& recorder) {
             // Only the reading counts, for its errors and the recorded needs, so the tree is
             // destroyed at once.
             Engine::ReadTemplate(xml, recorder).DestroyNow();
           });
    }
  }

  // Writes the tree out once the engine's own reader has accepted it.
  void Emit(Asset& asset, Element& root, auto read) {
    // Has to come before writing, since the reader looks assets up by their full paths.
    root.Walk([this](Element& element) { ResolveReferences(element); });
    const WrittenXml xml = WriteXml(root);
    NeedsRecorder recorder(assets, folders.assets);
    try {
      read(xml.text, recorder);
    } catch (const Engine::TemplateError& error) {
      throw SourceError(xml.origins.at(error.line - 1), error.fault);
    }
    asset.needs = std::move(recorder.needs);
    UpdateFile(folders.assets / asset.file, xml.text);
  }

  void ResolveReferences(Element& element) const {
    // This is how a part leaves an attribute out when its parameter is not given.
    std::erase_if(element.attributes, [](const Attribute& given) { return given.second.empty(); });
    for (auto& [name, value] : element.attributes) {
      if (name == "src" || name == "clips") {
        value = AssetPath(name == "src" ? kPictures : kClips, value);
      } else if (name == "sprites") {
        // The value is emptied while its words are read, then built up again: "a b" becomes "Art/a
        // Art/b " with a blank at the end.
        for (const std::string& sprite : Words(std::exchange(value, ""))) {
          value += AssetPath(kPictures, sprite) + ' ';
        }
      }
    }
    // Looked up after the loop above, because only then is "src" a key of `assets`. A slice given
    // on the element itself wins over the picture's. Set can move the attributes, so `source` must
    // not be used after it.
    const std::string* source = element.Find("src");
    const auto picture = source ? assets.find(*source) : assets.end();
    if (picture != assets.end() && !picture->second.slice.empty() && !element.Find("slice")) {
      element.Set("slice", picture->second.slice);
    }
  }

  void RemoveLeftovers() const {
    // Files whose names start with a dot are not listed, so they survive in the assets folder.
    std::set<fs::path> leftovers = FilesBelow(folders.assets);
    leftovers.erase(folders.assets / kIndex);
    for (const auto& [path, asset] : assets) {
      leftovers.erase(folders.assets / asset.file);
    }
    for (const fs::path& file : leftovers) {
      fs::remove(file);
    }
  }

  void WriteIndex() const {
    // Starts as an object, so that an empty set of assets is written as {} and not as null.
    nlohmann::json index = nlohmann::json::object();
    for (const auto& [path, asset] : assets) {
      index[path] = {{"file", asset.file}, {"needs", asset.needs}};
    }
    UpdateFile(folders.assets / kIndex, index.dump(1) + '\n');
  }

  const Folders& folders;
  Library library;
  SharedDefs sharedDefs;
  Assets assets;
  std::vector<Job> jobs;
  std::vector<std::string> faults;
};

}  // namespace

std::vector<std::string> Compile(const Folders& folders) {
  return Compiler(folders).Run();
}

}  // namespace Content

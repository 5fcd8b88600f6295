/*
 * Loads templates, pictures and clip sets by path through one shared routine, which reads a file
 * at its first request and answers later ones from a cache for each type.
 */
#include "engine/content/asset_folder.h"

#include "engine/draw/sprite.h"
#include "engine/storage/files.h"

namespace Engine {

template <class T, class Decode>
T AssetFolder::Load(Cache<T>& cache, std::string_view path, std::string_view extension,
                    Decode decode) {
  T& asset = cache[std::string(path)];
  // An empty entry means not loaded: a failed read or decode leaves it so, and the next request
  // tries the file again. Reading a template may fill the other caches meanwhile, which does not
  // move this entry.
  if (!asset) {
    const std::filesystem::path file = (folder / path).concat(extension);
    const std::optional<std::string> bytes = ReadFile(file);
    asset = bytes ? decode(*bytes) : T();
    if (!asset) {
      throw MissingObjectError("cannot read " + file.string());
    }
  }
  return asset;
}

Node AssetFolder::Template(std::string_view path) {
  return Load(templates, path, ".xml",
              [this](std::string_view xml) { return ReadTemplate(xml, *this); });
}

Ref<Sprite> AssetFolder::Picture(std::string_view path) {
  return Load(pictures, path, ".png",
              [path](std::string_view bytes) { return Sprite::Decode(bytes, std::string(path)); });
}

Ref<ClipSet> AssetFolder::Clips(std::string_view path) {
  return Load(clipSets, path, ".clips", ReadClips);
}

}  // namespace Engine
